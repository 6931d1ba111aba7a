/*
 * Fills an admission's or walk-in list of assessment lines and carries out what the user does with
 * a line: choose, reprint, revoke. An action first copies the current row out of the grid, then
 * works from that copy, because dialogs and reloads can change the list beneath it. The grid only
 * suggests a line's state; a revocation reads the status again inside its transaction and may
 * still be refused. Loading takes one of two ways, page by page through AssessmentListPages or all
 * at once through the screen's own reader, and both leave the grid, message and buttons in the
 * same state.
 */
#include "CashAssessmentList.h"

#include "CashAssessmentPosting.h"
#include "ChargeSlipPrint.h"
#include "Connection.h"
#include "ErrorBox.h"
#include "FlexGrid.h"
#include "FlexGridModel.h"
#include "MessageBox.h"
#include "modGlobals.h"
#include "ResultSet.h"
#include "Session.h"
#include "Transaction.h"
#include "TransactionUserValidation.h"
#include "UserRights.h"
#include "assessment_queries.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <iterator>

namespace assessments {

namespace {

// Grid positions shared by the lists; column 0 holds no data. The item's column is left out
// because each screen gives its own in `itemColumn`. The paged headings below must keep to these
// positions: "Assessment #" is the sixth heading and so lands in column 6, NumberCol.
enum ListColumn { ReferenceCol = 1, PatientCol, DeptCol, TextCol = 5, NumberCol, DateCol = 9, StatusCol = 11 };

const QString Notification = QStringLiteral("Notification");
const QString Confirmation = QStringLiteral("Confirmation");

void setColumnWidths(const AssessmentListScreen &screen)
{
    controls::FlexGrid &list = *screen.controls.list;
    for (int col = 0; col < screen.widths.size(); ++col)
        list.setColWidth(col, screen.widths[col]);
    if (!core::session().HospitalInfo.IsShowAmount)
        list.setColWidth(TextCol, 0);
}

// The headings of the lines of STATION..sp_OR_AssessmentStatus, from column 1.
const char *const statusHeadings[] = {"RefNo", "Patient", "Dept.", "Item #", "Description", "Assessment #", "Qty",
                                      "Requested By", "Date", "Amount", "Status"};

// The admission's lines read a page at a time as the list shows them. The first rows are read at
// once; when there are more, the list counts them once its first screen is shown. A page that cannot
// be read stays empty and its failure is shown once the painting is over.
class AssessmentListPages : public controls::RowSource
{
public:
    static constexpr int firstRows = 100;

    AssessmentListPages(QString idNum, QWidget *owner)
        : m_idNum(std::move(idNum))
        , m_owner(owner)
    {
    }

    const QString &idNum() const { return m_idNum; }
    // True only when the extra row was found: 100 lines give false, 101 give true.
    bool hasMore() const { return m_first.size() > firstRows; }

    int rowCount() override
    {
        // Reads once and keeps the rows. One row more than firstRows is asked for, which tells
        // whether there are more without a separate count. If the read throws, m_read stays false
        // and the next call tries again.
        if (!m_read) {
            m_first = page(0, firstRows + 1);
            m_read = true;
        }
        return int(m_first.size());
    }

    QList<QStringList> rows(int first, int count) override
    {
        // A request is answered from memory only when it fits there whole. With 101 rows kept,
        // rows 80 to 99 come from memory, while 20 rows from 90 reach to 110 and are all read from
        // the database.
        if (first + count <= m_first.size())
            return m_first.mid(first, count);
        try {
            return page(first, count);
        } catch (const std::exception &e) {
            // The message is copied into the lambda because the exception is gone by the time the
            // timer fires. With the owner as context, the box is dropped if the screen has closed
            // meanwhile.
            QTimer::singleShot(0, m_owner, [owner = m_owner, message = QString::fromUtf8(e.what())] {
                ui::ShowErrorMessage(message, owner);
            });
        }
        return {};
    }

private:
    QList<QStringList> page(int first, int count) const
    {
        QList<QStringList> texts;
        db::ResultSet rs = assessmentStatusPage(core::connection(), m_idNum, first, count);
        while (rs.next()) {
            // The empty first text stands for column 0, so that the first heading's value falls
            // into column 1.
            QStringList row{QString()};
            for (const char *heading : statusHeadings)
                row << rs.text(QLatin1StringView(heading));
            texts << row;
        }
        return texts;
    }

    QString m_idNum;
    QWidget *m_owner;
    QList<QStringList> m_first;
    bool m_read = false;
};

// Counts the list's lines once the first screen is painted, unless the list was read again meanwhile.
void countLaterOnce(controls::FlexGrid &list, const QString &idNum, QWidget *owner)
{
    // The number is kept on the list itself and raised by each call. If a second call comes before
    // the first timer fires, that timer finds 2 where it expects 1 and leaves the counting to the
    // second.
    const int generation = list.property("listGeneration").toInt() + 1;
    list.setProperty("listGeneration", generation);
    QTimer::singleShot(0, &list, [&list, idNum, owner, generation] {
        if (list.property("listGeneration").toInt() != generation)
            return;
        ui::attempt(owner, [&] { list.setPagedRows(assessmentLineCount(core::connection(), idNum)); });
    });
}

// The refusal of a revocation for a line that is not pending; true when there was one.
bool refusedRevocation(const AssessmentListScreen &screen, const QString &status)
{
    // Takes the status as an argument because it serves twice: with the grid's text before the
    // user is asked, and with the database's answer after the attempt.
    switch (lineStatus(status)) {
    case LineStatus::Pending: return false;
    case LineStatus::Revoked:
        ui::showMessage(screen.screen, screen.texts.RevokeRevoked, Notification, ui::Icon::Warning);
        return true;
    case LineStatus::Processed:
        ui::showMessage(screen.screen, screen.texts.RevokeProcessed, Notification, ui::Icon::Warning);
        return true;
    }
    return true;
}

} // namespace

// Copies the row, trimming all cells but the text. Gives nothing for the heading row, a row out of
// range, a grid with fewer columns than the screen's widths, or a row without a reference, such as
// the blank one in an empty list.
std::optional<AssessmentListRow> assessmentListRow(const AssessmentListScreen &screen, int row)
{
    const controls::FlexGrid &list = *screen.controls.list;
    if (row < 1 || row >= list.Rows() || list.Cols() < screen.widths.size()
        || list.TextMatrix(row, ReferenceCol).trimmed().isEmpty())
        return std::nullopt;
    const auto at = [&](int col) { return list.TextMatrix(row, col).trimmed(); };
    AssessmentListRow line{at(ReferenceCol), at(PatientCol), at(DeptCol), at(screen.itemColumn), list.TextMatrix(row, TextCol),
                           at(NumberCol), at(DateCol), at(StatusCol), QString()};
    // The slip covers the whole assessment, so the remarks are gathered from all lines of the list
    // with the same assessment number, this one included, in list order.
    if (screen.slipRemarks && screen.remarksColumn > 0) {
        QList<std::pair<QString, QString>> pieces;
        for (int other = 1; other < list.Rows(); ++other)
            if (at(NumberCol).compare(list.TextMatrix(other, NumberCol).trimmed()) == 0)
                pieces.append({list.TextMatrix(other, DeptCol), list.TextMatrix(other, screen.remarksColumn)});
        line.SlipRemarks = slipRemarks(pieces);
    }
    return line;
}

// Remarks "fasting" for OR and "urgent" for LAB give "FOR OR: fasting, FOR LAB: urgent". No pieces
// give an empty text, and a department with empty remarks still gets its heading.
QString slipRemarks(const QList<std::pair<QString, QString>> &departmentsAndRemarks)
{
    QStringList pieces;
    for (const auto &[department, remarks] : departmentsAndRemarks)
        pieces << QStringLiteral("FOR ") + department + QStringLiteral(": ") + remarks;
    return pieces.join(QStringLiteral(", "));
}

// Whatever is neither PENDING nor REVOKED counts as processed, an empty status included, so an
// unknown status can't be revoked. Callers that may meet an empty status must test for it
// themselves.
LineStatus lineStatus(const QString &status)
{
    const QString s = status.trimmed();
    if (s.compare(u"PENDING", Qt::CaseInsensitive) == 0)
        return LineStatus::Pending;
    if (s.compare(u"REVOKED", Qt::CaseInsensitive) == 0)
        return LineStatus::Revoked;
    return LineStatus::Processed;
}

void LoadAssessmentList(const AssessmentListScreen &screen)
{
    const AssessmentListControls &c = screen.controls;
    controls::FlexGrid &list = *c.list;
    // Painting stays off while the list is rebuilt. The reads below can throw, so their handlers
    // turn it on again before passing the error on; otherwise the list would stay frozen on the
    // screen.
    list.setUpdatesEnabled(false);
    list.Clear();
    // One heading row and one blank line remain when nothing is found. The column count comes from
    // the screen's widths, and assessmentListRow checks the grid against the same number.
    list.setRows(2);
    list.setCols(int(screen.widths.size()));
    setColumnWidths(screen);
    if (screen.paged) {
        auto source = std::make_unique<AssessmentListPages>(screen.context->headerText("txtId"), screen.screen);
        bool none = true;
        try {
            // This call does the first read, so a failing database is met here, before the list
            // takes over the source.
            none = source->rowCount() == 0;
        } catch (...) {
            list.setUpdatesEnabled(true);
            throw;
        }
        // The bound result's headings stand over an empty list as well.
        for (int col = 0; col < int(std::size(statusHeadings)); ++col)
            list.setTextMatrix(0, ReferenceCol + col, QString::fromLatin1(statusHeadings[col]));
        if (none) {
            c.message->show();
            list.setEnabled(false);
        } else {
            // The plain pointer is taken before the move, which empties `source`; the list owns
            // the pages from then on.
            AssessmentListPages *pages = source.get();
            list.fill(std::move(source), 0);
            if (pages->hasMore())
                countLaterOnce(list, pages->idNum(), screen.screen);
            c.message->hide();
            list.setEnabled(true);
            c.revoke->show();
            // Makes the first line current, so the buttons and clicks that go by the list's
            // current row have a line to work on.
            list.setRow(1);
        }
        list.setUpdatesEnabled(true);
        return;
    }
    db::ResultSet rows;
    try {
        rows = screen.read(core::connection(), screen.context->headerText("txtId"));
    } catch (...) {
        list.setUpdatesEnabled(true);
        throw;
    }
    if (rows.rowCount() == 0) {
        // An empty result still names its columns, so the headings are written by hand. The loop
        // stops at the grid's last column when the result has more columns than the grid.
        const QStringList names = rows.columnNames();
        for (int i = 0; i < names.size() && ReferenceCol + i < list.Cols(); ++i)
            list.setTextMatrix(0, ReferenceCol + i, names.at(i));
        c.message->show();
        list.setEnabled(false);
    } else {
        list.fill(rows, ReferenceCol, controls::FlexGrid::Headings::FromColumns);
        c.message->hide();
        list.setEnabled(true);
        c.revoke->show();
        list.setRow(1);
    }
    list.setUpdatesEnabled(true);
}

// Sets the buttons for the line just chosen. Without a cashCM button, Revoke is enabled whatever
// the status, and a line that is not pending is refused when it is pressed. With one, the two take
// turns: a processed line shows cashCM, and a pending or revoked line shows Revoke.
void SetAssessmentListButtons(const AssessmentListScreen &screen, const AssessmentListRow &row)
{
    const AssessmentListControls &c = screen.controls;
    if (!c.cashCM) {
        c.revoke->setEnabled(true);
        c.reprint->setEnabled(screen.walkIn || core::session().HospitalInfo.IsPrintChargeSlip);
        return;
    }
    const bool processed = lineStatus(row.Status) == LineStatus::Processed;
    c.cashCM->setVisible(processed);
    c.cashCM->setEnabled(processed);
    c.revoke->setVisible(!processed);
    c.revoke->setEnabled(!processed);
    c.reprint->setEnabled(core::session().HospitalInfo.IsPrintChargeSlip);
}

// Prints another copy of the slip after refusing a revoked line and asking for the user. The row
// gives the number, date and remarks, and the screen's context gives the patient.
void ReprintAssessment(const AssessmentListScreen &screen, const AssessmentListRow &row)
{
    if (lineStatus(row.Status) == LineStatus::Revoked) {
        ui::showMessage(screen.screen, screen.texts.ReprintRevoked, Notification, ui::Icon::Warning);
        return;
    }
    if (!core::askTransactionUser(screen.screen,
                                  QStringLiteral("Can't reprint this assessment! ") + QStringLiteral("\r\n")
                                      + QStringLiteral("Are you sure you want to reprint this assessment?"),
                                  Confirmation, ui::Icon::Information))
        return;
    const core::Session &s = core::session();
    if (!s.HospitalInfo.IsPrintChargeSlip)
        return;
    const charges::PostChargesContext &context = *screen.context;
    CashAssessmentSlip slip = patientAssessmentSlip(context);
    slip.AssessmentNumber = row.AssessmentNumber;
    slip.Date = charges::slipDateText(row.Date);
    slip.RequestingDoctorName = context.headerText("txtDoctor2");
    // The copy carries the user validated for this reprint, who need not be the one signed in.
    slip.UserID = s.ValidatedUserID;
    slip.UserName = s.ValidatedUserName;
    slip.Copy = QStringLiteral("REPRINTED COPY");
    slip.Remarks = row.SlipRemarks;
    PrintCashAssessmentSlip(slip, QStringLiteral("Reprint Assessment Slip"), screen.modalViewer);
}

// Revokes one line and cancels its package items as a single unit. The whole body may run again
// after a conflict, so the result is built inside it and nothing outside is changed. A refusal
// comes back as RefusedStatus without a commit; otherwise Commit tells how the commit ended.
RevocationResult revokeAssessmentLine(db::Connection &c, const AssessmentRevocation &r)
{
    return db::retryOnConflict(c, [&]() -> RevocationResult {
        db::Transaction tx(c, db::Isolation::Default, db::Steps::AllOrNothing);
        // The right is checked inside the transaction and again on each retry, so a right
        // withdrawn since the screen opened stops the revocation.
        if (r.SignedIn)
            core::RequireRight(c, *r.SignedIn);
        RevocationResult result;
        const QString status = assessmentLineStatus(c, r.IdNum, r.Reference);
        if (lineStatus(status) != LineStatus::Pending) {
            // An empty status would be classed as processed and would also read as "not refused"
            // to the caller, so it is reported as REVOKED.
            result.RefusedStatus = status.isEmpty() ? QStringLiteral("REVOKED") : status;
            return result;
        }
        // The items are read first and written back negated only after the line is revoked. A line
        // that is no package gives an empty list, and nothing is written for it.
        const QList<charges::PackageItemLine> items = recordedPackageItems(c, r.DeptCode, r.ItemCode, r.AssessmentNumber);
        if (!revokeAssessment(c, r.IdNum, r.Reference, r.UserID, r.Remarks)) {
            // Another workstation revoked it, or the cashier processed it, since the look.
            tx.rollback();
            // The status is read again after the rollback, to tell the user what the line has
            // become. If it still reads as pending, REVOKED is put in its place, because
            // refusedRevocation shows no message for a pending line.
            result.RefusedStatus = assessmentLineStatus(c, r.IdNum, r.Reference);
            if (lineStatus(result.RefusedStatus) == LineStatus::Pending)
                result.RefusedStatus = QStringLiteral("REVOKED");
            return result;
        }
        SaveCancelledPackageItems(c, r.Owner, r.ServerDate, r.AssessmentNumber, r.UserID, items);
        // If the commit's answer is lost, this look-up decides: a line that now reads REVOKED
        // means that the work was saved. It uses the connection handed to it, not the one whose
        // commit failed to answer.
        result.Commit = db::commitOrLookUp(tx, c, [&](db::Connection &again) {
            return lineStatus(assessmentLineStatus(again, r.IdNum, r.Reference)) == LineStatus::Revoked;
        });
        return result;
    });
}

// Leads the user through a revocation: the grid's status is tested first to spare needless
// questions, then come the confirmation, the signature and the right. Only then is the request put
// together and run. Each refusal up to that point returns without writing anything.
void RevokeAssessmentListLine(const AssessmentListScreen &screen, const AssessmentListRow &row)
{
    QWidget *form = screen.screen;
    if (lineStatus(row.Status) != LineStatus::Pending) {
        refusedRevocation(screen, row.Status);
        return;
    }
    // Walk-in screens skip this question and go straight to the signature.
    if (!screen.walkIn
        && ui::showMessage(form, QStringLiteral("Are you sure you want to revoke ") + row.Text + QStringLiteral("?"),
                           Confirmation, screen.texts.RevokeQuestionIcon, QMessageBox::Yes | QMessageBox::No)
               != QMessageBox::Yes) {
        if (screen.reloadWhenDeclined)
            ui::attempt(form, [&screen] { LoadAssessmentList(screen); });
        return;
    }
    if (!core::askCancellingUser(form, screen.texts.NotRevoked, Confirmation, ui::Icon::Information))
        return;
    core::Session &s = core::session();
    // The right is asked of the user who has just signed the cancellation, not of the one signed
    // in at the workstation.
    if (!core::HasRight(QStringLiteral("22"), s.ValidatedUserID)) {
        ui::showMessage(form, screen.texts.NoRight, Notification, ui::Icon::Information);
        return;
    }
    // Must run before ServerDate is copied into the request below, so that the cancelled items
    // carry the current server time.
    core::GetServerDate();
    const charges::PostChargesContext &context = *screen.context;
    AssessmentRevocation r;
    r.IdNum = context.headerText("txtId").trimmed();
    r.Reference = row.Reference;
    r.UserID = s.ValidatedUserID.trimmed();
    r.Remarks = s.ValidationRemarks;
    r.DeptCode = row.DeptCode;
    r.ItemCode = row.ItemCode;
    r.AssessmentNumber = row.AssessmentNumber;
    // A walk-in line has no admission, so its owner is built from the patient's name in the row;
    // otherwise the header's numbers and name are used. The cancelled items are written under this
    // owner.
    r.Owner = screen.walkIn ? walkInOwner(row.Patient)
                            : PackageItemOwner{context.headerText("txtPno"), context.headerText("txtId"),
                                               context.headerText("txtPatient")};
    r.ServerDate = s.ServerDate;
    // Set only when the screen names a right for its opening; without it the transaction skips
    // that check.
    if (screen.openingRight)
        r.SignedIn = core::SignedInRight{s.CurrentUser.EmployeeCode, *screen.openingRight};
    RevocationResult result;
    const bool done = ui::attempt(form, [&] { result = revokeAssessmentLine(core::connection(), r); });
    // Stays disabled until a line is chosen again, so a repeated press can't start on the line
    // just handled.
    screen.controls.revoke->setEnabled(false);
    // The refusal follows the status found in the database, which may be newer than the one the
    // grid showed.
    if (done && !result.RefusedStatus.isEmpty())
        refusedRevocation(screen, result.RefusedStatus);
    else if (done && result.Commit.outcome == db::CommitOutcome::Unknown)
        ui::showMessage(form,
                        QStringLiteral("The database stopped answering while the line was being revoked, and it cannot "
                                       "be found out whether it was revoked. Please refresh the list before you revoke it again."),
                        Notification, ui::Icon::Warning);
    // Reloads after success, refusal and failure alike, since in each case the grid may no longer
    // match the database.
    ui::attempt(form, [&screen] { LoadAssessmentList(screen); });
}

// A click on the heading or on a blank line gives no row and leaves the buttons as they are.
void AssessmentList_Click(const AssessmentListScreen &screen)
{
    if (const std::optional<AssessmentListRow> row = assessmentListRow(screen, screen.controls.list->Row()))
        SetAssessmentListButtons(screen, *row);
}

// A double click takes the same way as the Revoke button, with all its questions and refusals,
// whether or not that button is enabled.
void AssessmentList_DblClick(const AssessmentListScreen &screen)
{
    if (const std::optional<AssessmentListRow> row = assessmentListRow(screen, screen.controls.list->Row()))
        RevokeAssessmentListLine(screen, *row);
}

void AssessmentListOption_Click(const AssessmentListScreen &screen, int index)
{
    // The line is read before the first dialog, whose closing reloads the list.
    const std::optional<AssessmentListRow> row = assessmentListRow(screen, screen.controls.list->Row());
    if (!row)
        return;
    // Index 0 is Reprint, and a screen that brings its own reprint function replaces the common
    // one. Any other index revokes.
    if (index == 0 && screen.reprint)
        ui::attempt(screen.screen, [&] { screen.reprint(*row); });
    else if (index == 0)
        ui::attempt(screen.screen, [&] { ReprintAssessment(screen, *row); });
    else
        RevokeAssessmentListLine(screen, *row);
}

} // namespace assessments
