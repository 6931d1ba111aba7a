/*
 * Revokes charges already posted, either the list's current row or all its marked rows, depending
 * on MultiCancel. Both ways read the listed rows, have the user validated, test the right and get
 * a supervisor's approval where one is needed; only then are the revocations built and written,
 * and the list is loaded again. The session carries the validated user and the supervisor from one
 * step to the next, so the order matters: the supervisor's ID may be cleared only once the
 * revocations are built.
 */
#include "PostedChargeRevoke.h"

#include "ChargesEnteredControls.h"
#include "ChargesEnteredList.h"
#include "FlexGrid.h"
#include "MessageBox.h"
#include "RevokeCharges.h"
#include "ScreenRights.h"
#include "Session.h"
#include "UserRights.h"
#include "frmRecievable.h"

#include <QPushButton>

namespace receivables {

using namespace charges;

namespace {

const QString Notification = QStringLiteral("Notification");
const QString AlreadyZero = QStringLiteral("Can't revoke this charge! The Total Amount is already zero(0).");
const QString AreYouSure = QStringLiteral("Are you sure you want to revoke this charge?");
const QString NoRight = QStringLiteral("Sorry, you don't have access right to revoke charges.");

constexpr int MarkCol = 0;
constexpr int DeptCol = 1;
constexpr int SlipCol = 6;

// True means refused, with the message already shown; callers just return.
bool refusedForPatient(frmRecievable &screen)
{
    if (!screen.isEntryRefused())
        return false;
    ui::showMessage(&screen,
                    QStringLiteral("Sorry, receivable update for Inpatients and ER patients is disabled.")
                        + QStringLiteral("\r\n\r\n") + QStringLiteral("Please contact your IT department."),
                    Notification, ui::Icon::Information);
    return true;
}

// The line's counter-entries as signed; an approved revocation says so in place of the reason typed.
LineRevocation revocationOf(frmRecievable &screen, const controls::FlexGrid &list, int row, bool single)
{
    // Gathers the screen's side of the revocation and leaves the line's own values to
    // revocationOfListedLine. Call it while the supervisor's approval is still in the session.
    RevokingScreen from;
    from.HospNum = screen.entryHeaderText("txtPno");
    from.IdNum = screen.entryHeaderText("txtId");
    // Anything but "I" counts as "O", an empty patient type included.
    from.PatientType = screen.entryPatientType() == u"I" ? QStringLiteral("I") : QStringLiteral("O");
    from.StockRoom = screen.entryHeaderText("txtRoom");
    // The admission's own room, as the screen shows it; a visit's single revocation names none.
    from.Room = single && from.PatientType != u"I" ? QStringLiteral("OPD/ER") : from.StockRoom;
    // A single revocation goes under the fixed group "OR", one of several marked rows under the
    // row's own department.
    from.ARGroup = single ? QStringLiteral("OR") : list.TextMatrix(row, DeptCol);
    from.SignedIn = core::SignedInRight{core::session().CurrentUser.EmployeeCode, core::rights::ReceivableEntry};
    LineRevocation revocation = revocationOfListedLine(list, row, from);
    // A supervisor's ID in the record is the sign that the revocation was approved.
    if (!revocation.Record.SupervisorID.isEmpty())
        revocation.Record.Remarks = core::session().SupervisorRemarks.trimmed();
    return revocation;
}

bool hasRevokeRight(frmRecievable &screen)
{
    // Tests the validated user, not the signed-in one, so it has to follow validateRevokingUser.
    if (core::HasRight(QStringLiteral("22"), core::session().ValidatedUserID))
        return true;
    ui::showMessage(&screen, NoRight, Notification, ui::Icon::Information);
    return false;
}

} // namespace

void RevokeListedCharge(frmRecievable &screen)
{
    core::Session &s = core::session();
    // With MultiCancel on, the current row plays no part; the marks alone decide.
    if (s.SystemSettings.MultiCancel()) {
        RevokeMarkedCharges(screen);
        return;
    }
    if (refusedForPatient(screen))
        return;
    const ChargesEnteredControls controls = screen.chargesEnteredControls();
    const controls::FlexGrid &list = *controls.list;
    const int row = list.Row();
    // A blank row (nothing listed) has nothing to revoke.
    if (row < 1 || row >= list.Rows() || list.TextMatrix(row, SlipCol).trimmed().isEmpty())
        return;
    controls.reprint->setEnabled(false);
    controls.revoke->setEnabled(true);
    // Asked before the questions, to spare the user a confirmation for a line with nothing left.
    // It does not settle the matter, as revokeChargeLine reports the same case again below.
    if (NothingLeftOfListedLine(core::connection(), screen.entryHeaderText("txtId"), list, row)) {
        ui::showMessage(&screen, AlreadyZero, Notification, ui::Icon::Critical);
        return;
    }
    const QString notRevoked = QStringLiteral("Selected charge(s) will not be revoked! ");
    // The steps are joined by || so that each runs only when the one before it succeeded:
    // question, user, right, supervisor. A refusal anywhere returns before a revocation is built.
    if (ui::showMessage(&screen, AreYouSure, QStringLiteral("Confirmation"), ui::Icon::Question, QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes
        || !validateRevokingUser(&screen, notRevoked + u'\n' + AreYouSure, Notification, ui::Icon::Information)
        || !hasRevokeRight(screen)
        || !approveBySupervisor(&screen, supervisorNeededForLine(list.TextMatrix(row, DeptCol)),
                                notRevoked + u'\n' + QStringLiteral("Are you sure you want to revoke this Charge(s)?"), Notification,
                                ui::Icon::Information))
        return;
    const LineRevocation revocation = revocationOf(screen, list, row, true);
    // The approval covers this revocation only.
    s.SupervisorID.clear();
    // Another workstation may have revoked the line while the questions were open. The outcome
    // then is NothingLeft, and the list is loaded again either way to show what now stands.
    if (revokeChargeLine(core::connection(), revocation) == RevocationOutcome::NothingLeft)
        ui::showMessage(&screen, AlreadyZero, Notification, ui::Icon::Critical);
    screen.LoadPostedCharges();
}

void RevokeMarkedCharges(frmRecievable &screen)
{
    const ChargesEnteredControls controls = screen.chargesEnteredControls();
    const controls::FlexGrid &list = *controls.list;
    // Unlike the single revocation, the selection is tested first, so an empty one is reported
    // even for a refused patient.
    if (NoChargeMarked(list)) {
        ui::showMessage(&screen, QStringLiteral("Please select items to revoke."), Notification, ui::Icon::Information);
        return;
    }
    if (refusedForPatient(screen))
        return;
    controls.reprint->setEnabled(false);
    QList<int> marked;
    bool supervisorNeeded = false;
    for (int row = 1; row < list.Rows(); ++row)
        if (list.TextMatrix(row, MarkCol) == MarkedRow) {
            marked.append(row);
            // One line is enough to need a supervisor: with rows 2, 3 and 5 marked and only row 3
            // needing one, a single approval is asked and covers all three.
            supervisorNeeded = supervisorNeeded || supervisorNeededForLine(list.TextMatrix(row, DeptCol));
        }
    const QString confirmation = QStringLiteral("Confirmation");
    // There is no separate Yes/No question here; the text given to the user validation carries it.
    if (!validateRevokingUser(&screen, QStringLiteral("Selected charges will not be revoked! ") + u'\n' + AreYouSure, confirmation,
                              ui::Icon::Question)
        || !hasRevokeRight(screen)
        || !approveBySupervisor(&screen, supervisorNeeded, QStringLiteral("Selected charge(s) were not revoked! ") + u'\n' + AreYouSure,
                                confirmation, ui::Icon::Question))
        return;
    // Every revocation is built before the first is written, while the row numbers still match the
    // list and the supervisor's ID is still set.
    QList<LineRevocation> revocations;
    for (int row : marked)
        revocations.append(revocationOf(screen, list, row, false));
    core::session().SupervisorID.clear();
    revokeMarkedLines(&screen, revocations);
    screen.LoadPostedCharges();
}

} // namespace receivables
