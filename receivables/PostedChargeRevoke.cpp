#include "PostedChargeRevoke.h"

#include "ChargesEnteredControls.h"
#include "FlexGrid.h"
#include "MessageBox.h"
#include "RevokeCharges.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "UserRights.h"
#include "frmRecievable.h"

#include <QPushButton>

namespace receivables {

using namespace charges;

namespace {

const QString Notification = QStringLiteral("Notification");
const QString AlreadyZero = QStringLiteral("Can't revoke this charge! The Total Amount is already zero(0).");
const QString NotRevoked = QStringLiteral("Selected charge(s) will not be revoked! ");

constexpr int SlipCol = 6;
constexpr int DeptCol = 1;

} // namespace

void RevokeListedCharge(frmRecievable &screen)
{
    core::Session &s = core::session();
    // The revoke of several marked lines comes with its own command.
    if (s.SystemSettings.MultiCancel()) {
        core::showNotAvailable(&screen);
        return;
    }
    if (screen.isEntryRefused()) {
        ui::showMessage(&screen,
                        QStringLiteral("Sorry, receivable update for Inpatients and ER patients is disabled.")
                            + QStringLiteral("\r\n\r\n") + QStringLiteral("Please contact your IT department."),
                        Notification, ui::Icon::Information);
        return;
    }
    const ChargesEnteredControls controls = screen.chargesEnteredControls();
    const controls::FlexGrid &list = *controls.list;
    const int row = list.Row();
    // A blank row (nothing listed) has nothing to revoke.
    if (row < 1 || row >= list.Rows() || list.TextMatrix(row, SlipCol).trimmed().isEmpty())
        return;
    controls.reprint->setEnabled(false);
    controls.revoke->setEnabled(true);
    const QString idNum = screen.entryHeaderText("txtId");
    if (NothingLeftOfListedLine(core::connection(), idNum, list, row)) {
        ui::showMessage(&screen, AlreadyZero, Notification, ui::Icon::Critical);
        return;
    }
    const QString areYouSure = QStringLiteral("Are you sure you want to revoke this charge?");
    if (ui::showMessage(&screen, areYouSure, QStringLiteral("Confirmation"), ui::Icon::Question, QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes
        || !validateRevokingUser(&screen, NotRevoked + u'\n' + areYouSure, Notification, ui::Icon::Information))
        return;
    if (!core::HasRight(QStringLiteral("22"), s.ValidatedUserID)) {
        ui::showMessage(&screen, QStringLiteral("Sorry, you don't have access right to revoke charges."), Notification,
                        ui::Icon::Information);
        return;
    }
    if (!approveBySupervisor(&screen, supervisorNeededForLine(list.TextMatrix(row, DeptCol)),
                             NotRevoked + u'\n' + QStringLiteral("Are you sure you want to revoke this Charge(s)?"), Notification,
                             ui::Icon::Information))
        return;

    RevokingScreen from;
    from.HospNum = screen.entryHeaderText("txtPno");
    from.IdNum = idNum;
    from.PatientType = screen.entryPatientType() == u"I" ? QStringLiteral("I") : QStringLiteral("O");
    from.StockRoom = screen.entryHeaderText("txtRoom");
    // The admission's own room, as the screen shows it; a visit's charge update names no room.
    from.Room = from.PatientType == u"I" ? from.StockRoom : QStringLiteral("OPD/ER");
    from.ARGroup = QStringLiteral("OR");
    LineRevocation revocation = revocationOfListedLine(list, row, from);
    // An approved revocation says so in place of the reason typed.
    if (!revocation.Record.SupervisorID.isEmpty())
        revocation.Record.Remarks = s.SupervisorRemarks.trimmed();
    // The approval covers this revocation only.
    s.SupervisorID.clear();
    if (revokeChargeLine(core::connection(), revocation) == RevocationOutcome::NothingLeft)
        ui::showMessage(&screen, AlreadyZero, Notification, ui::Icon::Critical);
    screen.LoadPostedCharges();
}

} // namespace receivables
