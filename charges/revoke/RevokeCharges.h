#pragma once

#include "ChargeLine.h"
#include "revoke_queries.h"

#include <QList>
#include <QString>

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
};

enum class RevocationOutcome { Revoked, NothingLeft };

// Checks what is left of the line and writes its counter-entries in one transaction, so that two
// workstations cannot both revoke it: NothingLeft (nothing written) once it is revoked in full. A
// failure throws after the roll-back.
RevocationOutcome revokeChargeLine(db::Connection &c, const LineRevocation &r);

// "Revoke" and the list's double click: the current row of the list of charges entered.
void RevokeSelectedCharge(frmCharge &form);
// "Revoke" with MultiCancel on: every marked row, each in its own transaction.
void RevokeMarkedCharges(frmCharge &form);

} // namespace charges
