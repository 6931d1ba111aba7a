/*
 * Turns what the open form and the session hold into a CaseRateOrder and writes it, with status
 * "S" for a save and "F" for a send, or takes an order back through a Revocation. Saving and
 * sending share firstInvalidICDCode and orderValues, which relies on diagnosisLines. The session's
 * validated user and server date go into the order, so the user prompt and GetServerDate come
 * before orderValues. The writes run inside ui::attempt; when one fails the action returns with
 * the form still open, and accept() is reached only after a successful write.
 */
#include "CaseRateOrderActions.h"
#include "FinalDiagnosisGrid.h"

#include "BillingCheckList.h"
#include "CaseRateLookups.h"
#include "ClientCodes.h"
#include "Component.h"
#include "Connection.h"
#include "ErrorBox.h"
#include "FlexGrid.h"
#include "MessageBox.h"
#include "NumberText.h"
#include "ProfessionalFeeGrids.h"
#include "Session.h"
#include "StationRequests.h"
#include "TransactionUserValidation.h"
#include "clsRequest.h"
#include "frmHBPSCaseRate.h"
#include "modGlobals.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimeEdit>

namespace case_rate {

namespace {

const QString Notification = QStringLiteral("Notification");

} // namespace

// Keeps a reference to the form, so the form must outlive this object. Nothing is copied here:
// each action reads the widgets as they stand when it runs.
CaseRateOrderActions::CaseRateOrderActions(frmHBPSCaseRate &form) : m_form(form) {}

// Defined here and not in the header, where clsRequest is only forward declared: the unique_ptr
// needs the complete type to delete it.
CaseRateOrderActions::~CaseRateOrderActions() = default;

QString CaseRateOrderActions::caseTypeOf(int row) const
{
    return case_rate::caseTypeOf(rowTag(*m_form.mshflxICD, row));
}

// Row 0 is left out, so a grid with Rows() of 3 gives two lines, from rows 1 and 2. Rows with no
// code are passed on as well; nothing is filtered here.
QList<DiagnosisLine> CaseRateOrderActions::diagnosisLines() const
{
    const bool zova = core::ClientCodes::IsClient(core::ClientCodes::ZOVA);
    QList<DiagnosisLine> lines;
    for (int row = 1; row < m_form.mshflxICD->Rows(); ++row) {
        QStringList cells;
        for (int col = 0; col <= 5; ++col)
            cells << m_form.mshflxICD->TextMatrix(row, col);
        lines.append(diagnosisLine(cells, caseTypeOf(row), zova));
    }
    return lines;
}

// Builds the order without asking or checking anything, so callers must have finished their checks
// first. A setting that is off leaves the matching part, fees or diagnoses, as CaseRateOrder
// creates it.
CaseRateOrder CaseRateOrderActions::orderValues(const QString &status) const
{
    const core::Session &s = core::session();
    const core::clsSettings &settings = s.SystemSettings;
    const bool zova = core::ClientCodes::IsClient(core::ClientCodes::ZOVA);
    const bool withOperation = m_form.optWithOperation[0]->isChecked();
    CaseRateOrder order;
    discharge::DischargeOrder &n = order.notice;
    n.IdNum = m_form.m_idNum;
    // The user validated for this transaction and the signed-in user are stored apart, as they can
    // be two different people.
    n.UserID = s.ValidatedUserID;
    n.SignedInUserID = s.CurrentUser.EmployeeCode;
    n.ServerDate = s.ServerDate;
    n.Ordered = QDateTime(m_form.dtpOrder->date(), m_form.dtpOrderTime->time());
    n.BillUpTo = m_form.dtpBill->date();
    n.Operation = QDateTime(m_form.dtpOperation->date(), m_form.dtpOperTime->time());
    n.FinalDiagnosis = m_form.txtMedDiagnosis->toPlainText();
    n.MedicalFees = m_form.txtMedicalFees->toPlainText();
    n.Remarks = m_form.txtRemarks->toPlainText();
    n.RecordStatus = status;
    n.PatientName = m_form.m_patientName.trimmed();
    n.InOut = m_form.m_inOut;
    n.AutoOrderTime = settings.AutoOrderTime();
    // Read whatever UseICDGrid says, because the procedures below may be drawn from these rows
    // even when the diagnoses themselves are not stored as lines.
    const QList<DiagnosisLine> diagnoses = diagnosisLines();
    const bool send = status == u"F";
    // With the fee grids in use, the text made from them replaces what was read from
    // txtMedicalFees above.
    if (settings.UseFeeGrids()) {
        order.fees = m_form.m_fees->feeGrids(settings.HideCaseRateOptions(), zova);
        n.MedicalFees = feesText(*order.fees);
    }
    // The procedures of the diagnoses' RVS rows, whatever the fee grids, except where the operation is
    // typed: always for ZOVA, and for every hospital in a send without the fee grids. Only a send says
    // "NONE" for no operation.
    const QString typedOperation = withOperation ? m_form.txtOperation->toPlainText() : send ? QStringLiteral("NONE") : QString();
    // The || is evaluated before the ?:, so the whole condition picks between the two texts. For a
    // hospital other than ZOVA with the fee grids off and no operation ticked, a send stores
    // "NONE", while a save stores the procedures of the diagnosis rows.
    n.Procedures = zova || (send && !settings.UseFeeGrids()) ? typedOperation : operationsText(diagnoses);
    if (settings.UseICDGrid()) {
        order.diagnoses = diagnoses;
        n.FinalDiagnosis = diagnosisText(diagnoses);
    }
    return order;
}

// Callers must test for nullopt before looking at the text: nullopt means the check could not be
// made, an empty text means no code was refused. Blank code cells are skipped, and the loop ends
// at the first refused code, so later rows cost no more look-ups.
std::optional<QString> CaseRateOrderActions::firstInvalidICDCode()
{
    QString invalid;
    if (!ui::attempt(&m_form, [&] {
            db::Connection &c = *core::session().connection;
            for (int row = 1; row < m_form.mshflxICD->Rows() && invalid.isEmpty(); ++row) {
                const QString code = m_form.mshflxICD->TextMatrix(row, 1);
                if (!code.isEmpty() && !IsValidICDCode(c, code))
                    invalid = code;
            }
        }))
        return std::nullopt;
    return invalid;
}

void CaseRateOrderActions::saveOrder()
{
    core::Session &s = core::session();
    db::Connection &c = *s.connection;
    // These two refusals apply only outside the doctor's edit window and while Command1[1] is
    // disabled. Computed benefits are tested first, so that message wins when both conditions
    // hold.
    if (!m_form.m_doctorEditWindow && !m_form.Command1[1]->isEnabled()) {
        bool computed = false;
        if (!ui::attempt(&m_form, [&] { computed = HasComputedBenefits(c, m_form.m_idNum); }))
            return;
        if (computed) {
            ui::showMessage(&m_form,
                            QStringLiteral("Sorry, transaction will not proceed. PhilHealth benefits of ") + m_form.m_patientName.toUpper()
                                + QStringLiteral(" was already computed. Please contact the Billing department."),
                            QStringLiteral("Warning"), ui::Icon::Critical);
            return;
        }
        if (!m_form.cmdRevoke->isEnabled()) {
            ui::showMessage(&m_form,
                            QStringLiteral("Sorry, transaction will not proceed. Discharge notice was already processed. Please contact "
                                           "the Billing department."),
                            QStringLiteral("Warning"), ui::Icon::Critical);
            return;
        }
    }
    if (s.SystemSettings.UseICDGrid()) {
        std::optional<QString> invalid = firstInvalidICDCode();
        if (!invalid)
            return;
        if (!invalid->isEmpty()) {
            ui::showMessage(&m_form, *invalid + QStringLiteral(" is an invalid ICD. Please double-check the code."), Notification,
                            ui::Icon::Information);
            return;
        }
    }
    if (!core::askTransactionUser(&m_form,
                                  QStringLiteral("You have entered invalid user information.") + QStringLiteral("\r\n")
                                      + QStringLiteral("Are you sure you want to save discharge order information?"),
                                  Notification, ui::Icon::Information))
        return;
    // Comes after the user prompt because it tests the validated user, not the signed-in one. A
    // failed read also answers False, after its own error box, so the save stops in that case too.
    if (m_form.m_doctorMode && !IsEmployeeDoctor(c, s.ValidatedUserID, &m_form)) {
        ui::showMessage(&m_form, QStringLiteral("Sorry, only doctors have access to saving ICD/RVS entries."), Notification,
                        ui::Icon::Critical);
        return;
    }
    // The box of a failed save comes once its transaction has rolled back.
    if (!ui::attempt(&m_form, [&] {
            // orderValues copies ServerDate from the session, so the server's date is asked for
            // before the values are gathered.
            core::GetServerDate();
            saveCaseRateOrder(c, orderValues(QStringLiteral("S")));
        }))
        return;
    // With neither doctor mode nor Command1[1] enabled, the form closes without a message.
    if (m_form.m_doctorMode)
        ui::showMessage(&m_form, QStringLiteral("ICD/RVS succesfully updated."), Notification, ui::Icon::Information);
    else if (m_form.Command1[1]->isEnabled())
        ShowCustomMessage(QStringLiteral("Discharge order information successfully updated. ") + QStringLiteral("\r\n\r\n")
                              + QStringLiteral("Please click 'Send Final Discharge Order to Billing' when ready."),
                          &m_form);
    m_form.accept();
}

// Runs from the pending requests through the instructions, codes, diagnosis and fees to the length
// of stay, and stops at the first failure, so the user sees one obstacle at a time. Nothing is
// written here.
bool CaseRateOrderActions::passesSendChecks()
{
    core::Session &s = core::session();
    const core::clsSettings &settings = s.SystemSettings;
    db::Connection &c = *s.connection;
    // Can stand outside ui::attempt because a failed read counts as no requirement.
    const bool requireInstructions = RequiresDischargeInstructions(c);
    bool pending = false;
    if (!ui::attempt(&m_form, [&] {
            db::ResultSet rs = core::stationRequests(m_ownRequests)
                                   .GetRequests(components::ConnectionString(c), m_form.m_idNum, QStringLiteral("2"));
            // One returned row is enough to block the send; the rows are not counted or read.
            pending = rs.next();
        }))
        return false;
    if (pending) {
        ui::showMessage(&m_form,
                        QStringLiteral("You can't send discharge order at this time. There are still pending requests.")
                            + QStringLiteral("\r\n")
                            + QStringLiteral("Please cancel pending requests first or notify concerned cost centers to process requests "
                                             "for this patient."),
                        Notification, ui::Icon::Information);
        return false;
    }
    // Completeness is read only once instructions are known to exist. Both functions answer False
    // on a failed read, so a failure blocks the send as well.
    if (requireInstructions && !(HasDischargeInstructions(c, m_form.m_idNum, &m_form) && AreDischargeInstructionsComplete(c, m_form.m_idNum, &m_form))) {
        ui::showMessage(&m_form, QStringLiteral("Please complete discharge instructions for the patient before sending discharge order."),
                        Notification, ui::Icon::Information);
        return false;
    }
    // Without the ICD grid all three stay false. The first case rate and the one-day stay are then
    // not asked for, as both depend on caseRatePresent.
    bool diagnosisMissing = false, firstCaseRateMissing = false, caseRatePresent = false;
    if (settings.UseICDGrid()) {
        // Every code is checked, as the save does, not only the first.
        const std::optional<QString> invalid = firstInvalidICDCode();
        if (!invalid)
            return false;
        if (!invalid->isEmpty()) {
            ShowCustomMessage(*invalid + QStringLiteral(" is an invalid ICD. Please double-check the code."), &m_form);
            return false;
        }
        // Both start as missing and a single row is enough to clear them. A lone untagged row with
        // a code and "No Case Rate." in column 5 clears diagnosisMissing, leaves
        // firstCaseRateMissing true and caseRatePresent false, and so passes without a first case
        // rate tag.
        diagnosisMissing = true;
        firstCaseRateMissing = true;
        for (int row = 1; row < m_form.mshflxICD->Rows(); ++row) {
            if (!m_form.mshflxICD->TextMatrix(row, 1).isEmpty())
                diagnosisMissing = false;
            if (caseTypeOf(row) == u"1")
                firstCaseRateMissing = false;
            const QString caseRate = m_form.mshflxICD->TextMatrix(row, 5);
            // Letter case is ignored but the rest must match in full, final period included; any
            // other non-empty text counts as a case rate.
            if (!caseRate.isEmpty() && caseRate.compare(QLatin1String("No Case Rate."), Qt::CaseInsensitive) != 0)
                caseRatePresent = true;
        }
    }
    // Needs both the waiver code and the setting. It lifts the diagnosis and fee requirements
    // only: pending requests, instructions, invalid codes and the one-day stay are still checked.
    const bool waived = settings.RequirementWaiverCode() == u"2" && settings.DontRequireICDOnECU();
    const QString diagnosisRequired = QStringLiteral("Patient's final diagnosis must be entered before sending discharge order.");
    if (settings.RequireFinalDiagnosis() && !waived) {
        if (settings.UseICDGrid()) {
            if (diagnosisMissing) {
                ShowCustomMessage(diagnosisRequired, &m_form);
                return false;
            }
            if (settings.RequireFirstCaseRate() && caseRatePresent && firstCaseRateMissing) {
                ui::showMessage(&m_form, QStringLiteral("Please tag PHIC First Case Rate."), Notification, ui::Icon::Information);
                return false;
            }
        } else if (m_form.txtMedDiagnosis->toPlainText().trimmed().isEmpty()) {
            ShowCustomMessage(diagnosisRequired, &m_form);
            m_form.txtMedDiagnosis->setFocus();
            return false;
        }
    }
    const QString feesRequired = QStringLiteral("Professional fees must be entered before sending discharge order.");
    if (settings.RequireProfessionalFees() && !waived) {
        if (settings.UseFeeGrids() && !core::ClientCodes::IsClient(core::ClientCodes::ZOVA)) {
            const qint32 first = frmHBPSCaseRate::ComputeTotalPF(*m_form.flxCaseRate1Dr);
            const qint32 second = frmHBPSCaseRate::ComputeTotalPF(*m_form.flxCaseRate2Dr);
            const QString doctors = settings.SeveralCaseRateDoctors() ? QStringLiteral("Doctors") : QStringLiteral("Doctor");
            // The first term is widened to 64 bits so that the whole sum is, and large totals
            // cannot overflow 32 bits. Fees in mshflxPF count here but not towards the two
            // minimums below.
            if (qint64(first) + second + frmHBPSCaseRate::ComputeTotalPF(*m_form.mshflxPF) == 0) {
                ShowCustomMessage(feesRequired, &m_form);
                return false;
            }
            const std::pair<qint32, qint32> floors[] = {{first, m_form.m_firstCaseRatePF}, {second, m_form.m_secondCaseRatePF}};
            // Each case rate is held to its own minimum. With totals of 3000 and 0 against
            // minimums of 4000 and 0, the sum above passes, then 3000 < 4000 refuses Case Rate 1;
            // the second would pass, since 0 is not less than 0.
            for (int i = 0; i < 2; ++i)
                if (floors[i].first < floors[i].second) {
                    ShowCustomMessage(QStringLiteral("The total amount for 'Case Rate %1 %2' must not be less than ").arg(i + 1).arg(doctors)
                                          + core::FormatNumber(QString::number(floors[i].second), u"#,###") + u'.',
                                      &m_form);
                    return false;
                }
        } else if (settings.UseFeeGrids()) {
            if (m_form.m_fees->HasDoctorWithoutFee())
                return false;
        } else if (m_form.txtMedicalFees->toPlainText().trimmed().isEmpty()) {
            ShowCustomMessage(feesRequired, &m_form);
            m_form.txtMedicalFees->setFocus();
            return false;
        }
    }
    // HasStayedOneDay shows the insurer's rule itself, so a False needs no further message here.
    // It can also throw on a database failure, hence ui::attempt; `stayed` is tested only after
    // the call has set it.
    if (settings.EnforceOneDayStay() && !m_form.m_oneDayStayOverride && caseRatePresent) {
        bool stayed = false;
        if (!ui::attempt(&m_form, [&] { stayed = HasStayedOneDay(c, m_form.m_idNum, &m_form); }) || !stayed)
            return false;
    }
    return true;
}

// Ends with true only when a user has been validated. After a failed validation, Yes goes back to
// the first question, not straight to the user prompt, so each new try is confirmed again.
bool CaseRateOrderActions::confirmSend()
{
    for (;;) {
        if (ui::showMessage(&m_form, QStringLiteral("Are you sure you want to send final discharge order to the Billing department?"),
                            Notification, ui::Icon::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            != QMessageBox::Yes)
            return false;
        if (!core::validateTransactionUser(&m_form).isEmpty())
            return true;
        if (ui::showMessage(&m_form,
                            QStringLiteral("You have entered invalid user information. Selected transaction(s) will not be saved. ")
                                + QStringLiteral("\r\n")
                                + QStringLiteral("Are you sure you want to Send Final Discharge Order to the Billing department?"),
                            Notification, ui::Icon::Information, QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
            return false;
    }
}

void CaseRateOrderActions::sendOrder()
{
    if (!passesSendChecks())
        return;
    // The override serves for one pass through the checks. It is cleared before the confirmation,
    // so a send that is then declined or fails to save meets the one-day rule again, while a
    // failed check leaves it set.
    m_form.m_oneDayStayOverride = false;
    if (!confirmSend())
        return;
    core::Session &s = core::session();
    CaseRateOrder order;
    if (!ui::attempt(&m_form, [&] {
            core::GetServerDate();
            order = orderValues(QStringLiteral("F"));
            // When the check list is hidden or disabled, doneCheckListItems is left untouched
            // instead of being set to an empty list.
            if (!s.SystemSettings.HideBillingCheckList() && m_form.fraCheckList->isEnabled() && m_form.mshFlexCheckList->isEnabled()) {
                QList<int> done;
                auto cell = [&](int row, int col) {
                    const QTableWidgetItem *item = m_form.mshFlexCheckList->item(row, col);
                    // QTableWidget returns null for a cell that was never given an item; such a
                    // cell reads as empty text.
                    return item ? item->text() : QString();
                };
                // Starts at row 0, unlike the diagnosis grid, because a QTableWidget keeps its
                // headers outside the rows. A row whose column 4 reads as 2 adds the number in its
                // column 3.
                for (int row = 0; row < m_form.mshFlexCheckList->rowCount(); ++row)
                    if (itemNumber(cell(row, 4)) == 2)
                        done << itemNumber(cell(row, 3));
                order.doneCheckListItems = done;
            }
            saveCaseRateOrder(*s.connection, order);
        }))
        return;
    m_form.accept();
}

void CaseRateOrderActions::revokeOrder()
{
    const core::Session &s = core::session();
    const QString first = core::ClientCodes::IsClient(core::ClientCodes::ZOVA)
                              ? QStringLiteral("Revoking discharge order will unclear departments so they will be able to perform "
                                               "transactions on patient's account.")
                              : QStringLiteral("Revoking discharge order will also delete entered final diagnosis and professional fees. ");
    if (ui::showMessage(&m_form, first + QStringLiteral("\r\n\r\n") + QStringLiteral("Are you sure you want to revoke the discharge order?"),
                        Notification, ui::Icon::Question, QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    if (!core::askCancellingUser(&m_form,
                                 QStringLiteral("You have entered invalid user information. ") + QStringLiteral("\r\n")
                                     + QStringLiteral("Are you sure you want to revoke the discharge order?"),
                                 Notification, ui::Icon::Information))
        return;
    const bool retain = s.SystemSettings.RetainDataRevokeDischarge();
    // Filled after the user prompt, because the validated user and the remarks are read from the
    // session. The last two flags need retention to be off and their own grid setting on: with
    // retention off, fee grids on and the ICD grid off they are true and false; with retention on
    // both are false.
    const Revocation revocation{m_form.m_idNum, s.CurrentUser.EmployeeCode, s.ValidatedUserID, s.ValidationRemarks, !retain && s.SystemSettings.UseFeeGrids(),
                                !retain && s.SystemSettings.UseICDGrid()};
    if (!ui::attempt(&m_form, [&] { revokeCaseRateOrder(*s.connection, revocation); }))
        return;
    ui::showMessage(&m_form, QStringLiteral("Discharge order was successfully revoked."), Notification, ui::Icon::Information);
    m_form.accept();
}

} // namespace case_rate
