/*
 * Reverses charges that are already posted, by writing counter-entries for lines of the list of
 * charges entered. RevokeSelectedCharge takes the current row and RevokeMarkedCharges the ticked
 * ones; both refuse, ask and collect signatures first, then freeze what was signed in
 * LineRevocation records. revokeChargeLine turns one record into one transaction that checks again
 * under a lock before it writes. The session carries the validated user, the remarks and the
 * supervisor between these steps, so the records must be built after signing and before the
 * supervisor is cleared.
 */
#include "RevokeCharges.h"

#include "AccountClosed.h"
#include "AccountRules.h"
#include "ChargeLookups.h"
#include "ChargesEnteredList.h"
#include "ClientCodes.h"
#include "Connection.h"
#include "FlexGrid.h"
#include "MessageBox.h"
#include "ServiceEntry.h"
#include "Session.h"
#include "Transaction.h"
#include "UserRights.h"
#include "clsDrugItem.h"
#include "frmCharge.h"
#include "TransactionUserValidation.h"
#include "inventory_queries.h"
#include "modGlobals.h"
#include "posted_queries.h"
#include "posting_queries.h"

#include <QLocale>
#include <functional>
#include <QPushButton>

namespace charges {

namespace {

// The order is that of the list's columns, and the values are used as column indexes. Inserting a
// name in the middle shifts all that follow.
enum ListCol { MarkCol = 0, DeptCol, ItemCol, DescriptionCol, QuantityCol, AmountCol, SlipCol, PostedCol, UserCol,
               LocationCol, PackageCol, DosageCol };

const QString Notification = QStringLiteral("Notification");
const QString Confirmation = QStringLiteral("Confirmation");
const QString AreYouSure = QStringLiteral("Are you sure you want to revoke this charge?");
const QString NoRight = QStringLiteral("Sorry, you don't have access right to revoke charges.");
const core::ScreenRight PackageRevocationRight{{QStringLiteral("38")},
                                               QStringLiteral("Sorry, you are not allowed to revoke packages.")};

void inform(QWidget *parent, const QString &text)
{
    ui::showMessage(parent, text, Notification, ui::Icon::Information);
}

bool answersYes(QWidget *parent, const QString &text, ui::Icon icon)
{
    return ui::askYes(parent, text, Confirmation, icon);
}

QString cell(const controls::FlexGrid &list, int row, int col)
{
    // The list may have fewer columns than the enum names. With ten columns, for instance,
    // LocationCol (9) is read while PackageCol (10) gives an empty text, so the line counts as no
    // package line.
    return col < list.Cols() ? list.TextMatrix(row, col) : QString();
}

bool isPackageLine(const controls::FlexGrid &list, int row)
{
    return !cell(list, row, PackageCol).trimmed().isEmpty();
}

bool kavin()
{
    return core::ClientCodes::IsClient(core::ClientCodes::KAVIN);
}

// The refusals of a package line before anything is asked; true when the line may go on.
bool packageLineAllowed(QWidget *parent, const controls::FlexGrid &list, int row)
{
    if (!isPackageLine(list, row))
        return true;
    if (core::session().SystemSettings.NoPackageItemExclude()) {
        inform(parent, QStringLiteral("Sorry, you are not allowed to revoke package items."));
        return false;
    }
    // For this client a package line that shows a zero amount is taken as revoked already.
    if (kavin() && cellNumber(list.TextMatrix(row, AmountCol)) == 0) {
        inform(parent, QStringLiteral("Sorry, this package is already revoked."));
        return false;
    }
    return true;
}

bool departmentCleared(QWidget *parent, const QString &idNum)
{
    // True means refused, and the user has been told by then; callers just return.
    if (!core::IsDepartmentCleared(idNum, QStringLiteral("OR")))
        return false;
    inform(parent, QStringLiteral("Patient is already cleared by (OR Department). ")
                       + QStringLiteral("If you have charges to make, notify the Billing staff")
                       + QStringLiteral(" immediately for further instructions."));
    return true;
}

// Tells the two ways of revoking apart, because they fill the room and the AR group of the record
// differently.
enum class Form { Single, Multi };

// The counter-entries of list row `row` as the transaction user and supervisor sign them.
LineRevocation revocationOf(frmCharge &form, int row, Form kind)
{
    const PostChargesContext &context = form.context();
    RevokingScreen screen;
    screen.HospNum = context.headerText("txtPno");
    screen.IdNum = context.headerText("txtId");
    screen.PatientType = context.InOut;
    // The room of the admission this screen posts to; an out-patient's single revocation says so.
    screen.StockRoom = context.headerText("txtRoom");
    screen.Room = kind == Form::Single && context.InOut != u"I" ? QStringLiteral("OPD/ER") : screen.StockRoom;
    const QString department = form.chargesEnteredControls().list->TextMatrix(row, DeptCol);
    // Goes into the AR code lookup: a single revocation uses "OR" whatever the line's department
    // is, a marked one uses the department of its own row.
    screen.ARGroup = kind == Form::Single ? QStringLiteral("OR") : department;
    screen.PackageRightNeeded = kavin();
    return revocationOfListedLine(*form.chargesEnteredControls().list, row, screen);
}

void returnToStock(db::Connection &c, const components::StockCardPosting &p, const QString &package)
{
    // appendStockCard hands back the number of the new row; with 0 there is no row to tag, and a
    // blank package needs no tag.
    const qint64 row = components::appendStockCard(c, p);
    // The tag goes on the movement just written, never on the posting it reverses.
    if (row != 0 && !package.trimmed().isEmpty())
        tagStockCardPackage(c, row, package.trimmed());
}

// The negative movement of an item under the revoked line's slip, for the line's patient and room.
components::StockCardPosting stockReturn(const LineRevocation &r, const QString &itemId, const QString &quantity,
                                         const QString &amount, const QString &userId, const QString &locationId,
                                         const QString &revenue)
{
    const ChargeRevocation &rec = r.Record;
    components::StockCardPosting p;
    p.HospNum = rec.HospNum;
    p.IDNum = rec.IDNum;
    p.ItemID = itemId;
    p.TransDate = rec.TransDate;
    p.RefNum = rec.ChargeSlip;
    // Both figures are negated, so a line of quantity 3 and amount 150 comes back as -3 and -150
    // and the two movements cancel out.
    p.Quantity = -cellNumber(quantity);
    p.Amount = -cellNumber(amount);
    p.UserID = userId;
    p.LocationID = locationId;
    p.RoomID = r.StockRoom;
    p.RevenueID = revenue;
    // The summary code repeats the revenue code on a stock return.
    p.SummaryCode = revenue;
    p.PatientType = rec.PatientType;
    return p;
}

void revokeStockLine(db::Connection &c, const LineRevocation &r)
{
    // The revenue code comes from the line's stock location, not from the department in the list.
    // The same code and the same negative quantity and amount go to the bill adjustment, so that
    // stock card and adjustment agree.
    const ChargeRevocation &rec = r.Record;
    const QString revenue = core::stockRevenueOfLocation(c, r.LocationID);
    components::StockCardPosting p = stockReturn(r, rec.ItemID, rec.Quantity, rec.Amount, rec.UserID, r.LocationID, revenue);
    p.DosageID = r.DosageID;
    p.TransType = QStringLiteral("D");
    returnToStock(c, p, r.PackageID);
    appendBillAdjustInfo(c, {rec.IDNum.trimmed(), revenue, rec.ItemID.trimmed(), p.Amount, rec.SupervisorID, p.Quantity,
                             rec.ChargeSlip, rec.Remarks, rec.UserID});
}

void returnPackageItemsToStock(db::Connection &c, const LineRevocation &r)
{
    // The items are booked under the slip of the revoked line, each at its own location. The user
    // is PackageItemsUser, the signed-in employee, not the one who validated the revocation. An
    // empty list writes nothing.
    for (const PackageItemLine &item : r.PackageItems)
        returnToStock(c,
                      stockReturn(r, item.ItemID, item.Quantity, item.Amount, r.PackageItemsUser, item.LocationID,
                                  item.SummaryCode),
                      item.PackageID);
}

const QString AlreadyZeroSingle = QStringLiteral("Can't revoke this charge. The Total Amount is already Zero(0).");
const QString AlreadyZeroMulti = QStringLiteral("Can't revoke this charge. The Total Amount is already zero(0).");

bool nothingLeft(const std::optional<PostedLineBalance> &balance)
{
    // No posted balance found does not count as nothing left, so such a line goes on. Amount and
    // quantity must both be used up: an amount of 0 with a quantity of 2 can still be revoked.
    return balance && balance->Amount <= 0 && balance->Qty <= 0;
}

} // namespace

bool signOrGiveUp(QWidget *parent, const std::function<bool()> &sign, const QString &question, const QString &title,
                  ui::Icon icon)
{
    // Signing is tried before the question is put, so a first success asks nothing. Yes opens the
    // signing again, without a limit on tries, and any other answer gives up.
    while (!sign())
        if (ui::showMessage(parent, question, title, icon, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
            return false;
    return true;
}

bool validateRevokingUser(QWidget *parent, const QString &question, const QString &title, ui::Icon icon)
{
    // An empty user code from the validation counts as not signed.
    return signOrGiveUp(
        parent, [parent] { return !core::validateCancellingUser(parent).isEmpty(); }, question, title, icon);
}

bool approveBySupervisor(QWidget *parent, bool needed, const QString &question, const QString &title, ui::Icon icon)
{
    // Clearing matters even though no approval is needed: the session's supervisor is copied into
    // the record later, and one left from an earlier approval would sign this revocation too.
    if (!needed) {
        core::session().SupervisorID.clear();
        return true;
    }
    return core::askSupervisor(parent, question, title, icon);
}

bool supervisorNeededForLine(const QString &department)
{
    // The hospital-wide setting asks for a supervisor in each department; the other setting does
    // so for "OR" lines only.
    const core::Session &s = core::session();
    return (department == u"OR" && s.SystemSettings.ORRevenueSupervisorCancel())
           || s.HospitalInfo.IsAllowSupervisorCodeForCancellationOfCharges;
}

bool NothingLeftOfListedLine(db::Connection &c, const QString &idNum, const controls::FlexGrid &list, int row)
{
    // A look without a lock, good for telling the user early. revokeChargeLine repeats it under
    // the lock before writing.
    return nothingLeft(postedLineBalance(c, idNum, list.TextMatrix(row, ItemCol), list.TextMatrix(row, SlipCol),
                                         list.TextMatrix(row, DeptCol)));
}

LineRevocation revocationOfListedLine(const controls::FlexGrid &list, int row, const RevokingScreen &screen)
{
    // Copies the list row, the screen values and the signatures into a record that no longer
    // depends on the grid or the session. It must run while SupervisorID, ValidatedUserID and
    // ValidationRemarks still belong to this revocation.
    core::Session &s = core::session();
    core::GetServerDate();
    const QString department = list.TextMatrix(row, DeptCol);
    LineRevocation r;
    ChargeRevocation &c = r.Record;
    c.HospNum = screen.HospNum;
    c.IDNum = screen.IdNum;
    c.ItemID = list.TextMatrix(row, ItemCol);
    c.Amount = list.TextMatrix(row, AmountCol);
    c.Quantity = list.TextMatrix(row, QuantityCol);
    // The C locale keeps the text the same on workstations of another language. With AP in the
    // format the hours run to 12, so 14:07:09 is written 02:07:09 PM.
    c.TransDate = QLocale::c().toString(s.ServerDate, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    c.RevenueID = department;
    c.UserID = s.ValidatedUserID;
    c.PatientType = screen.PatientType;
    c.RoomID = screen.Room;
    c.ChargeSlip = list.TextMatrix(row, SlipCol);
    c.ARCode = core::GetARCode(department, screen.ARGroup, QStringLiteral("2"));
    c.SupervisorID = s.SupervisorID.trimmed();
    c.Remarks = s.ValidationRemarks.trimmed();
    // Blank if the list has no such column, and a blank location later sends the line down the
    // charging branch instead of the stock branch.
    r.LocationID = cell(list, row, LocationCol);
    r.DosageID = list.Cols() > DosageCol ? list.TextMatrix(row, DosageCol) : QString();
    r.PackageID = list.Cols() > PackageCol ? list.TextMatrix(row, PackageCol).trimmed() : QString();
    r.StockRoom = screen.StockRoom;
    AddPackageItems(department, c.ItemID, r.PackageItems);
    r.PackageItemsUser = s.CurrentUser.EmployeeCode;
    r.SignedIn = screen.SignedIn;
    r.PackageRightNeeded = screen.PackageRightNeeded;
    return r;
}

RevocationOutcome revokeChargeLine(db::Connection &c, const LineRevocation &r)
{
    // The line's own rows are held, not the tables: revocations of other patients' lines go on beside
    // this one. A deadlock (two package revocations taking the same stock rows in another order) is
    // run again.
    return db::retryOnConflict(c, [&] {
        // Opened inside the retried block, so each new run starts a fresh transaction and repeats
        // the rights, the lock and the balance check. Nothing read in a failed run is carried
        // over.
        db::Transaction tx(c);
        const ChargeRevocation &rec = r.Record;
        if (r.SignedIn)
            core::RequireRight(c, *r.SignedIn);
        if (r.PackageRightNeeded && !r.PackageID.trimmed().isEmpty())
            core::RequireRight(c, rec.UserID, PackageRevocationRight);
        core::RequireSupervisor(c, rec.SupervisorID);
        // The lock has to come before the balance is read. When two workstations revoke the same
        // line, the second then waits, sees the counter-entry of the first and ends with
        // NothingLeft.
        lockPostedLine(c, rec.IDNum, rec.ItemID, rec.ChargeSlip, rec.RevenueID);
        // Leaves without a commit; up to here nothing has been written.
        if (nothingLeft(postedLineBalance(c, rec.IDNum.trimmed(), rec.ItemID, rec.ChargeSlip, rec.RevenueID)))
            return RevocationOutcome::NothingLeft;
        // A line with a location came out of stock and gets a stock movement and a bill
        // adjustment; without one it is countered in the charging records.
        if (!r.LocationID.trimmed().isEmpty())
            revokeStockLine(c, r);
        else
            updateCharging(c, rec);
        // Runs after either branch and before the commit, so the line and the items of its package
        // are revoked together or not at all.
        returnPackageItemsToStock(c, r);
        tx.commit();
        return RevocationOutcome::Revoked;
    });
}

void revokeMarkedLines(QWidget *parent, const QList<LineRevocation> &revocations)
{
    // Each line has its own transaction. A line with nothing left is reported and the loop goes
    // on, while an exception ends it, and the lines revoked before then stay revoked.
    for (const LineRevocation &revocation : revocations)
        if (revokeChargeLine(core::connection(), revocation) == RevocationOutcome::NothingLeft)
            ui::showMessage(parent, AlreadyZeroMulti, Notification, ui::Icon::Critical);
}

void RevokeSelectedCharge(frmCharge &form)
{
    // The refusals that need no signature come first, then the question, the user, the user's
    // rights and the supervisor. Rights are checked for the validated user, so that check cannot
    // move ahead of the validation.
    const frmCharge::ChargesEnteredControls controls = form.chargesEnteredControls();
    const controls::FlexGrid &list = *controls.list;
    const int row = list.Row();
    // A blank row (nothing listed) has nothing to revoke.
    if (row < 1 || row >= list.Rows() || list.TextMatrix(row, SlipCol).trimmed().isEmpty())
        return;
    core::Session &s = core::session();
    const QString idNum = form.context().headerText("txtId");
    const QString department = list.TextMatrix(row, DeptCol);
    if (core::IsAccountClosed() || departmentCleared(&form, idNum) || !packageLineAllowed(&form, list, row))
        return;
    controls.reprint->setEnabled(false);
    controls.revoke->setEnabled(true);
    if (NothingLeftOfListedLine(core::connection(), idNum, list, row)) {
        ui::showMessage(&form, AlreadyZeroSingle, Notification, ui::Icon::Critical);
        return;
    }
    if (!answersYes(&form, AreYouSure, ui::Icon::Question)
        || !validateRevokingUser(&form, QStringLiteral("Selected charge(s) will not be revoked! ") + u'\n' + AreYouSure,
                                 Confirmation, ui::Icon::Information))
        return;
    if (!core::HasRight(QStringLiteral("22"), s.ValidatedUserID)) {
        inform(&form, NoRight);
        return;
    }
    if (kavin() && isPackageLine(list, row) && !core::HasRight(PackageRevocationRight, s.ValidatedUserID)) {
        inform(&form, PackageRevocationRight.Refusal);
        return;
    }
    if (!approveBySupervisor(&form, supervisorNeededForLine(department),
                             QStringLiteral("Selected charge was not revoked! ") + u'\n' + AreYouSure, Confirmation,
                             ui::Icon::Information))
        return;
    // Built before the supervisor is cleared below, because the record takes its SupervisorID from
    // the session.
    const LineRevocation revocation = revocationOf(form, row, Form::Single);
    // The approval covers this revocation only.
    s.SupervisorID.clear();
    if (revokeChargeLine(core::connection(), revocation) == RevocationOutcome::NothingLeft)
        ui::showMessage(&form, AlreadyZeroSingle, Notification, ui::Icon::Critical);
    // Reloads after NothingLeft as well, since the list on the screen was then out of date.
    LoadChargesEntered(form);
}

void RevokeMarkedCharges(frmCharge &form)
{
    // One set of signatures covers all marked lines. Balances are not checked in advance here; a
    // used-up line is found and reported when its turn comes.
    const frmCharge::ChargesEnteredControls controls = form.chargesEnteredControls();
    const controls::FlexGrid &list = *controls.list;
    if (NoChargeMarked(list)) {
        inform(&form, QStringLiteral("Please select items to revoke."));
        return;
    }
    core::Session &s = core::session();
    const QString idNum = form.context().headerText("txtId");
    QList<int> marked;
    bool supervisorNeeded = false;
    bool packageMarked = false;
    // One pass gathers the rows and the strictest demand among them: a single line that needs a
    // supervisor, or a single package line, sets the rule for the whole batch.
    for (int row = 1; row < list.Rows(); ++row)
        if (list.TextMatrix(row, MarkCol) == MarkedRow) {
            marked.append(row);
            supervisorNeeded = supervisorNeeded || supervisorNeededForLine(list.TextMatrix(row, DeptCol));
            packageMarked = packageMarked || isPackageLine(list, row);
        }
    if (core::IsAccountClosed() || departmentCleared(&form, idNum))
        return;
    // One refused package line stops the whole batch, before anyone is asked to sign.
    for (int row : marked)
        if (!packageLineAllowed(&form, list, row))
            return;
    controls.reprint->setEnabled(false);
    if (!validateRevokingUser(&form, QStringLiteral("Selected charges will not be revoked! ") + u'\n' + AreYouSure, Confirmation,
                              ui::Icon::Question))
        return;
    if (!core::HasRight(QStringLiteral("22"), s.ValidatedUserID)) {
        inform(&form, NoRight);
        return;
    }
    if (kavin() && packageMarked && !core::HasRight(PackageRevocationRight, s.ValidatedUserID)) {
        inform(&form, PackageRevocationRight.Refusal);
        return;
    }
    if (!approveBySupervisor(&form, supervisorNeeded, QStringLiteral("Selected charge(s) were not revoked! ") + u'\n' + AreYouSure,
                             Confirmation, ui::Icon::Question))
        return;
    // All records are built before the first one is posted, since each needs the supervisor that
    // is cleared right after the loop.
    QList<LineRevocation> revocations;
    for (int row : marked)
        revocations.append(revocationOf(form, row, Form::Multi));
    s.SupervisorID.clear();
    revokeMarkedLines(&form, revocations);
    LoadChargesEntered(form);
}

} // namespace charges
