#include "CashAssessmentList.h"

#include "CashAssessmentPosting.h"
#include "ChargeSlipPrint.h"
#include "Connection.h"
#include "ErrorBox.h"
#include "FlexGrid.h"
#include "MessageBox.h"
#include "modGlobals.h"
#include "ResultSet.h"
#include "Session.h"
#include "Transaction.h"
#include "TransactionUserValidation.h"
#include "UserRights.h"
#include "assessment_queries.h"
#include "frmCashAssessment.h"

#include <QLineEdit>
#include <QPushButton>

namespace assessments {

namespace {

enum ListColumn { ReferenceCol = 1, PatientCol, DeptCol, ItemCol, TextCol, NumberCol, DateCol = 9, StatusCol = 11 };
constexpr int ListColumns = 12;

const QString Notification = QStringLiteral("Notification");
const QString Confirmation = QStringLiteral("Confirmation");
const QString AlreadyRevoked = QStringLiteral("Can't revoke this assessment! It is already been REVOKED.");
const QString AlreadyProcessed = QStringLiteral("Can't revoke this assessment! It is already been PROCESSED by the CASHIER.");

void setColumnWidths(controls::FlexGrid &list)
{
    const int widths[ListColumns] = {1, 1000, 2500, 1000, 1000, 3000, 1000, 1000, 2500, 1000, 1000, 1000};
    for (int col = 0; col < ListColumns; ++col)
        list.setColWidth(col, widths[col]);
    if (!core::session().HospitalInfo.IsShowAmount)
        list.setColWidth(TextCol, 0);
}

// The refusal of a revocation for a line that is not pending; true when there was one.
bool refusedRevocation(frmCashAssessment &form, const QString &status)
{
    switch (lineStatus(status)) {
    case LineStatus::Pending: return false;
    case LineStatus::Revoked:
        ui::showMessage(&form, AlreadyRevoked, Notification, ui::Icon::Warning);
        return true;
    case LineStatus::Processed:
        ui::showMessage(&form, AlreadyProcessed, Notification, ui::Icon::Warning);
        return true;
    }
    return true;
}

} // namespace

std::optional<AssessmentListRow> assessmentListRow(const controls::FlexGrid &list, int row)
{
    if (row < 1 || row >= list.Rows() || list.Cols() < ListColumns || list.TextMatrix(row, ReferenceCol).trimmed().isEmpty())
        return std::nullopt;
    const auto at = [&](int col) { return list.TextMatrix(row, col).trimmed(); };
    return AssessmentListRow{at(ReferenceCol), at(PatientCol), at(DeptCol), at(ItemCol), list.TextMatrix(row, TextCol),
                             at(NumberCol), at(DateCol), at(StatusCol)};
}

LineStatus lineStatus(const QString &status)
{
    const QString s = status.trimmed();
    if (s.compare(u"PENDING", Qt::CaseInsensitive) == 0)
        return LineStatus::Pending;
    if (s.compare(u"REVOKED", Qt::CaseInsensitive) == 0)
        return LineStatus::Revoked;
    return LineStatus::Processed;
}

void LoadAssessmentList(frmCashAssessment &form)
{
    const frmCashAssessment::ListControls c = form.listControls();
    controls::FlexGrid &list = *c.list;
    list.setUpdatesEnabled(false);
    list.Clear();
    list.setRows(2);
    list.setCols(ListColumns);
    setColumnWidths(list);
    db::ResultSet rows;
    try {
        rows = assessmentStatus(core::connection(), form.context().headerText("txtId"));
    } catch (...) {
        list.setUpdatesEnabled(true);
        throw;
    }
    if (rows.rowCount() == 0) {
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

void SetAssessmentListButtons(frmCashAssessment &form, const AssessmentListRow &row)
{
    const frmCashAssessment::ListControls c = form.listControls();
    const bool processed = lineStatus(row.Status) == LineStatus::Processed;
    c.cashCM->setVisible(processed);
    c.cashCM->setEnabled(processed);
    c.revoke->setVisible(!processed);
    c.revoke->setEnabled(!processed);
    c.reprint->setEnabled(core::session().HospitalInfo.IsPrintChargeSlip);
}

void ReprintCashAssessment(frmCashAssessment &form, const AssessmentListRow &row)
{
    if (lineStatus(row.Status) == LineStatus::Revoked) {
        ui::showMessage(&form, QStringLiteral("You can't print this assessment. This assessment is already REVOKED."),
                        Notification, ui::Icon::Warning);
        return;
    }
    if (!core::askTransactionUser(&form,
                                  QStringLiteral("Can't reprint this assessment! ") + QStringLiteral("\r\n")
                                      + QStringLiteral("Are you sure you want to reprint this assessment?"),
                                  Confirmation, ui::Icon::Information))
        return;
    const core::Session &s = core::session();
    if (!s.HospitalInfo.IsPrintChargeSlip)
        return;
    const charges::PostChargesContext &context = form.context();
    CashAssessmentSlip slip = patientAssessmentSlip(context);
    slip.AssessmentNumber = row.AssessmentNumber;
    slip.Date = charges::slipDateText(row.Date);
    slip.RequestingDoctorName = context.headerText("txtDoctor2");
    slip.UserID = s.ValidatedUserID;
    slip.UserName = s.ValidatedUserName;
    slip.Copy = QStringLiteral("REPRINTED COPY");
    PrintCashAssessmentSlip(slip, QStringLiteral("Reprint Assessment Slip"));
}

RevocationResult revokeAssessmentLine(db::Connection &c, const AssessmentRevocation &r)
{
    return db::retryOnConflict(c, [&]() -> RevocationResult {
        db::Transaction tx(c, db::Isolation::Default, db::Steps::AllOrNothing);
        RevocationResult result;
        const QString status = assessmentLineStatus(c, r.IdNum, r.Reference);
        if (lineStatus(status) != LineStatus::Pending) {
            result.RefusedStatus = status.isEmpty() ? QStringLiteral("REVOKED") : status;
            return result;
        }
        const QList<charges::PackageItemLine> items = recordedPackageItems(c, r.DeptCode, r.ItemCode, r.AssessmentNumber);
        if (!revokeAssessment(c, r.IdNum, r.Reference, r.UserID, r.Remarks)) {
            // Another workstation revoked it, or the cashier processed it, since the look.
            tx.rollback();
            result.RefusedStatus = assessmentLineStatus(c, r.IdNum, r.Reference);
            if (lineStatus(result.RefusedStatus) == LineStatus::Pending)
                result.RefusedStatus = QStringLiteral("REVOKED");
            return result;
        }
        SaveCancelledPackageItems(c, r.Owner, r.ServerDate, r.AssessmentNumber, r.UserID, items);
        result.Commit = db::commitOrLookUp(tx, c, [&](db::Connection &again) {
            return lineStatus(assessmentLineStatus(again, r.IdNum, r.Reference)) == LineStatus::Revoked;
        });
        return result;
    });
}

void RevokeCashAssessmentLine(frmCashAssessment &form, const AssessmentListRow &row)
{
    if (lineStatus(row.Status) != LineStatus::Pending) {
        refusedRevocation(form, row.Status);
        return;
    }
    if (ui::showMessage(&form, QStringLiteral("Are you sure you want to revoke ") + row.Text + QStringLiteral("?"),
                        Confirmation, ui::Icon::Question, QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    if (!core::askCancellingUser(&form,
                                 QStringLiteral("Selected Assessment(s) will not be cancelled! ") + QStringLiteral("\r\n")
                                     + QStringLiteral("Are you sure you want to revoke this assessment?"),
                                 Confirmation, ui::Icon::Information))
        return;
    core::Session &s = core::session();
    if (!core::HasRight(QStringLiteral("22"), s.ValidatedUserID)) {
        ui::showMessage(&form, QStringLiteral("Sorry, you don't have access right to revoke assessments."), Notification,
                        ui::Icon::Information);
        return;
    }
    core::GetServerDate();
    const charges::PostChargesContext &context = form.context();
    AssessmentRevocation r;
    r.IdNum = context.headerText("txtId").trimmed();
    r.Reference = row.Reference;
    r.UserID = s.ValidatedUserID.trimmed();
    r.Remarks = s.ValidationRemarks;
    r.DeptCode = row.DeptCode;
    r.ItemCode = row.ItemCode;
    r.AssessmentNumber = row.AssessmentNumber;
    r.Owner = {context.headerText("txtPno"), context.headerText("txtId"), context.headerText("txtPatient")};
    r.ServerDate = s.ServerDate;
    RevocationResult result;
    const bool done = ui::attempt(&form, [&] { result = revokeAssessmentLine(core::connection(), r); });
    form.listControls().revoke->setEnabled(false);
    if (done && !result.RefusedStatus.isEmpty())
        refusedRevocation(form, result.RefusedStatus);
    else if (done && result.Commit.outcome == db::CommitOutcome::Unknown)
        ui::showMessage(&form,
                        QStringLiteral("The database stopped answering while the line was being revoked, and it cannot "
                                       "be found out whether it was revoked. Please refresh the list before you revoke it again."),
                        Notification, ui::Icon::Warning);
    ui::attempt(&form, [&form] { LoadAssessmentList(form); });
}

} // namespace assessments
