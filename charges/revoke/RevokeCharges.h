#pragma once

#include "ChargeLine.h"
#include "revoke_queries.h"

#include "MessageBox.h"
#include "UserRights.h"

#include <QList>
#include <QString>

class QWidget;

namespace controls {
class FlexGrid;
}

namespace db {
class Connection;
}

namespace charges {

class frmCharge;

// One posted line to revoke, with everything its counter-entries carry.
struct LineRevocation
{
    // The non-stock line's record; its admission, item, slip, department, date and users serve the
    // stock line too.
    ChargeRevocation Record;
    // A stock line (its inventory location listed) goes back to stock and into the billing adjustments.
    QString LocationID;
    QString DosageID;
    QString PackageID;
    QString StockRoom;
    // The stock items of a revoked package line, returned to stock under the line's slip.
    QList<PackageItemLine> PackageItems;
    QString PackageItemsUser;
    // The signed-in user's right that opened the screen revoking it, where the revocation tests it again.
    std::optional<core::SignedInRight> SignedIn;
    // A package line needs the transaction user's right "38" too (Post Charges, for client KAVIN).
    bool PackageRightNeeded = false;
};

enum class RevocationOutcome { Revoked, NothingLeft };

// Checks what is left of the line and writes its counter-entries in one transaction, so that two
// workstations cannot both revoke it: NothingLeft (nothing written) once it is revoked in full. A
// failure throws after the roll-back. The rights the screen tested are tested again first (right "22"
// by the procedures that write the counter-entries), the approving supervisor's "29" with them; a
// refusal throws db::DbError with the screen's refusal, nothing written.
RevocationOutcome revokeChargeLine(db::Connection &c, const LineRevocation &r);

// The screen a listed line is revoked from: the patient, the room its charge update names and the room
// its stock returns go to, and the second argument of the line's AR code.
struct RevokingScreen
{
    QString HospNum;
    QString IdNum;
    QString PatientType;
    QString Room;
    QString StockRoom;
    QString ARGroup;
    // As LineRevocation's.
    std::optional<core::SignedInRight> SignedIn;
    bool PackageRightNeeded = false;
};

// The counter-entries of the list's row as the transaction user and supervisor signed them, at the
// server's time, with the items of its package. Throws.
LineRevocation revocationOfListedLine(const controls::FlexGrid &list, int row, const RevokingScreen &screen);
// Nothing is left of the listed line to revoke (its amount and quantity are 0 or less). Throws.
bool NothingLeftOfListedLine(db::Connection &c, const QString &idNum, const controls::FlexGrid &list, int row);
// The transaction user in cancellation mode, with the reason, asked again while the user answers Yes
// to `question`; false when the user gives up.
bool validateRevokingUser(QWidget *parent, const QString &question, const QString &title, ui::Icon icon);
// The supervisor's approval where one is needed, asked again like the user; SupervisorID is empty when
// none is needed.
bool approveBySupervisor(QWidget *parent, bool needed, const QString &question, const QString &title, ui::Icon icon);
// An "OR" line under ORRevenueSupervisorCancel, or any line while the hospital asks for a supervisor.
bool supervisorNeededForLine(const QString &department);

// The marked lines, each in its own transaction from the top down; a line another workstation has
// reversed to zero meanwhile is passed over, saying so, and the next is still revoked. Throws.
void revokeMarkedLines(QWidget *parent, const QList<LineRevocation> &revocations);

// "Revoke" and the list's double click: the current row of the list of charges entered.
void RevokeSelectedCharge(frmCharge &form);
// "Revoke" with MultiCancel on: every marked row, each in its own transaction.
void RevokeMarkedCharges(frmCharge &form);

} // namespace charges
