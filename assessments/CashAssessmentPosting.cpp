/*
 * Takes a cash assessment from the entry grid through checks, signature and numbered save to the
 * printed slip. SaveCashAssessment sets the order: patientAssessmentSave gathers the complete
 * lines together with values held in the shared session, settleAssessmentSave has them written and
 * yields the number, and only with a number is the screen reset and the slip printed. The
 * session's user, doctor and server time are copied when the save is gathered, so the dialogs and
 * the clock reading have to come before it.
 */
#include "CashAssessmentPosting.h"

#include "CashAssessmentList.h"
#include "CashAssessmentSave.h"
#include "ChargeEntryGrid.h"
#include "ChargeLookups.h"
#include "ChargeSlipPrint.h"
#include "EntryLineChecks.h"
#include "ErrorBox.h"
#include "FlexGrid.h"
#include "MessageBox.h"
#include "NumberedSave.h"
#include "ReportEngine.h"
#include "ScreenRights.h"
#include "Session.h"
#include "TransactionUserValidation.h"
#include "assessment_queries.h"
#include "frmCashAssessment.h"
#include "frmRequestingDoctor.h"
#include "modGlobals.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QLocale>

namespace assessments {

using namespace charges;

namespace {

const QString Notification = QStringLiteral("Notification");

void say(frmCashAssessment &form, const QString &text, ui::Icon icon = ui::Icon::Information)
{
    ui::showMessage(&form, text, Notification, icon);
}

QString stationDate(const QDateTime &t)
{
    // The C locale keeps the text the same whatever the station's regional settings. With AP the
    // hours run from 01 to 12, so 14:05:09 becomes 02:05:09 PM.
    return QLocale::c().toString(t, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
}

} // namespace

namespace {

NumberedSaveTexts assessmentSaveTexts(const QString &screenTitle)
{
    // Captured by value below, because the returned functions are called after this local has gone
    // out of scope.
    const QString unanswered = QStringLiteral("The database stopped answering while the assessment was being saved.");
    return {[unanswered](const QString &number) {
                return unanswered + QStringLiteral(" Once it answered again, the assessment was found saved under number ")
                       + number + QStringLiteral(".");
            },
            unanswered + QStringLiteral(" Once it answered again, the assessment was found not saved. Please save it again."),
            [screenTitle](const QString &number) {
                return QStringLiteral("The database stopped answering while the assessment was being saved, and it cannot "
                                      "be found out whether it was saved under number ")
                       + number + QStringLiteral(". Before you save it again, close ") + screenTitle
                       + QStringLiteral(", open it again and look for that number in the list of assessments entered.");
            }};
}

} // namespace

CashAssessmentSave patientAssessmentSave(const QString &hospNum, const QString &idNum, const QString &patientName,
                                         const ChargeEntryGrid &entry)
{
    // Copied now, so a later change of the session does not reach this save. Shape, PackageItems
    // and SignedIn are not set here; SaveCashAssessment fills them in before it saves.
    const core::Session &s = core::session();
    CashAssessmentSave save;
    save.HospNum = hospNum;
    save.IdNum = idNum;
    save.PatientName = patientName;
    save.ValidatedUserID = s.ValidatedUserID;
    save.RequestingDoctorCode = s.RequestingDoctorCode;
    save.RequestingDoctorName = s.RequestingDoctorName;
    save.ServerDate = s.ServerDate;
    save.Lines = completeEntryLines(entry);
    return save;
}

std::optional<QString> settleAssessmentSave(QWidget *screen, const CashAssessmentSave &save, const QString &screenTitle,
                                            const std::function<void(bool)> &setSaveEnabled)
{
    // Held outside the lambda because the result of settleNumberedSave is only tested for success;
    // the number is read from here afterwards.
    std::optional<SavedCashAssessment> saved;
    const auto write = [&]() -> std::optional<NumberedSaveResult> {
        saved = saveCashAssessment(core::connection(), save);
        // Covers both a save without lines and a series that gave no number.
        if (!saved)
            return std::nullopt;
        return NumberedSaveResult{saved->AssessmentNumber, saved->Commit};
    };
    if (!settleNumberedSave(screen, write, assessmentSaveTexts(screenTitle), setSaveEnabled))
        return std::nullopt;
    // Relies on success meaning that write has filled saved.
    return saved->AssessmentNumber;
}

bool CheckCashAssessmentBeforeSave(frmCashAssessment &form)
{
    ChargeEntryGrid &entry = form.entryGrid();
    controls::FlexGrid &grid = entry.grid();
    if (!checkEntryLines(&form, entry,
                              {QStringLiteral("Can't save a blank charge! Please enter a charge first."),
                               QStringLiteral("Can't save a blank data! Please enter assessment first.")}))
        return false;
    // A line that holds an item but could not be saved is not dropped unseen.
    for (int row = 1; row < grid.Rows(); ++row)
        if (!entry.IsLineComplete(row) && !grid.TextMatrix(row, ItemCodeColumn).trimmed().isEmpty()) {
            // An item code on a line that is not complete stops the save at the first such row,
            // since only complete lines are gathered later. A row with a blank item code passes,
            // so an unused row does not block the user.
            say(form, QStringLiteral("Please complete the entry of ") + grid.TextMatrix(row, DescriptionColumn).trimmed()
                          + QStringLiteral("."));
            return false;
        }
    return confirmEnteredItems(&form);
}

void SaveCashAssessment(frmCashAssessment &form)
{
    core::Session &s = core::session();
    if (!CheckCashAssessmentBeforeSave(form))
        return;
    if (!core::askTransactionUser(&form,
                                  QStringLiteral("Selected charge(s) will not be saved! ") + QStringLiteral("\r\n")
                                      + QStringLiteral("Are you sure you want to save these Charge(s)?"),
                                  Notification, ui::Icon::Information))
        return;
    core::GetServerDate();
    // Off from here on, so a second press cannot start another save while the doctor dialog or the
    // write is running. Each way out below has to settle the button: the empty save and the
    // success turn it on themselves, a save without a number leaves it to the callback.
    form.setSaveEnabled(false);
    if (core::HasORRevenueLine(form.entryGrid().grid())) {
        // The save goes on whatever the dialog returns, with the doctor the session holds once it
        // has closed.
        core::frmRequestingDoctor doctor(&form);
        ui::execModal(doctor);
    }

    const PostChargesContext &context = form.context();
    const ChargeEntryGrid &entry = form.entryGrid();
    CashAssessmentSave save =
        patientAssessmentSave(context.headerText("txtPno"), context.headerText("txtId"), context.headerText("txtPatient"), entry);
    const core::clsSettings &settings = s.SystemSettings;
    save.Shape = cashAssessmentShape(settings.NewCSlipFormat(), settings.FifteenCSlipFormat(), settings.BirCSlipFormat());
    save.PackageItems = entry.PackageItems;
    // Two users count here: the signed-in one, whose entry right is tested inside the save's
    // transaction, and the validated one, under whose ID the lines are written.
    save.SignedIn = core::SignedInRight{s.CurrentUser.EmployeeCode, core::rights::CashAssessmentEntry};
    if (save.Lines.isEmpty()) {
        form.setSaveEnabled(true);
        return;
    }

    const std::optional<QString> number = settleAssessmentSave(&form, save, QStringLiteral("Cash Assessment Entry"),
                                                               [&form](bool on) { form.setSaveEnabled(on); });
    // Leaving before Form_Load is what keeps the entered lines in the grid for another try.
    if (!number)
        return;

    // Filled before the reset, so the slip does not depend on what Form_Load leaves in the context
    // or the session.
    CashAssessmentSlip slip = patientAssessmentSlip(context);
    slip.AssessmentNumber = *number;
    // The time of the save itself, not a new reading, so the slip shows the same date text as the
    // stored lines.
    slip.Date = stationDate(save.ServerDate);
    slip.RequestingDoctorName = save.RequestingDoctorName;
    slip.UserID = s.ValidatedUserID;
    slip.UserName = s.ValidatedUserName;

    // The reset comes before Save is turned on again; with the old lines still in the grid,
    // another press would write them a second time under a new number.
    form.Form_Load();
    form.entryGrid().grid().editor()->setFocus();
    form.setSaveEnabled(true);
    // The slip first: the patient waits for it, not for the list.
    if (s.HospitalInfo.IsPrintChargeSlip)
        ui::attempt(&form, [&slip] { PrintCashAssessmentSlip(slip); });
    // A separate attempt from the print, and both come after the commit, so neither can undo the
    // assessment.
    ui::attempt(&form, [&form] { LoadAssessmentList(form.listScreen()); });
}

CashAssessmentSlip patientAssessmentSlip(const PostChargesContext &context)
{
    // Number, date, doctor and user stay empty for the caller to fill, and Copy keeps its default.
    CashAssessmentSlip slip;
    slip.Patient = context.headerText("txtPatient");
    slip.HospNum = context.headerText("txtPno");
    slip.Age = context.headerText("txtAge");
    slip.Sex = context.headerText("txtSex");
    slip.Membership = context.Membership;
    slip.AccountHolder = context.AccountHolder;
    slip.Room = context.headerText("txtRoom");
    slip.IdNum = context.headerText("txtId");
    slip.ADMType = context.ADMType;
    return slip;
}

QVariantList cashAssessmentSlipParameters(const CashAssessmentSlip &slip)
{
    ChargeSlipHeader h;
    h.SlipNumber = slip.AssessmentNumber;
    h.Patient = slip.Patient;
    h.HospNum = slip.HospNum;
    h.Age = slip.Age;
    h.Sex = slip.Sex;
    h.Membership = slip.Membership;
    h.AccountHolder = slip.AccountHolder;
    h.Room = slip.Room;
    h.IdNum = slip.IdNum;
    h.Date = slip.Date;
    h.RequestingDoctorName = slip.RequestingDoctorName;
    h.ADMType = slip.ADMType;
    h.UserID = slip.UserID;
    h.UserName = slip.UserName;
    h.Copy = slip.Copy;
    QVariantList parameters = chargeSlipParameters(h);
    // The remarks follow the header's values as the last position. They are appended even when
    // empty, so a cash slip and a clinical slip pass the same number of parameters.
    parameters.append(slip.Remarks);
    return parameters;
}

void PrintCashAssessmentSlip(const CashAssessmentSlip &slip, const QString &caption, bool modalViewer)
{
    // The buffer is filled by assessment number before the report is loaded; the parameters carry
    // only the header and remarks, not the charge lines.
    fillAssessmentPrint(core::connection(), slip.AssessmentNumber);
    reports::LoadReport(QCoreApplication::applicationDirPath() + QStringLiteral("\\Reports\\Assessment_Slip_BlankForm.rpt"),
                        cashAssessmentSlipParameters(slip));
    reports::ShowReport(reports::GroupTree::Hidden, caption,
                        modalViewer ? reports::Output::MedicationSheet : reports::Output::Viewer);
}

} // namespace assessments
