/*
 * Turns the filled grid of the clinical screen into one stored assessment and, where the hospital
 * wants it, a printed slip. Control runs straight down SaveClinicalAssessment: the tests that can
 * stop it, the save record built from the form, its settling, the slip, then the reset of the
 * screen. The order matters, because the slip is read from the same form header that the reset
 * works on. The session supplies the settings and the validated user throughout.
 */
#include "ClinicalAssessmentPosting.h"

#include "CashAssessmentList.h"
#include "CashAssessmentPosting.h"
#include "ChargeEntryGrid.h"
#include "EntryLineChecks.h"
#include "ErrorBox.h"
#include "FlexGrid.h"
#include "MessageBox.h"
#include "Session.h"
#include "TransactionUserValidation.h"
#include "frmAssessmentClinical.h"
#include "frmRequestingDoctor.h"
#include "modGlobals.h"

#include <QLineEdit>
#include <QLocale>

namespace assessments {

using namespace charges;

// The remarks of a line travel in its MarkUp field here, so that field is paired with the
// department code as text and not as a figure. A line of LB with "fasting" comes out as "FOR LB:
// fasting".
QString clinicalSlipRemarks(const QList<ChargeLine> &lines)
{
    QList<std::pair<QString, QString>> pieces;
    for (const ChargeLine &line : lines)
        pieces.append({line.DeptCode, line.MarkUp});
    return slipRemarks(pieces);
}

CashAssessmentSave clinicalAssessmentSave(const frmAssessmentClinical &form)
{
    const core::Session &s = core::session();
    const PostChargesContext &context = form.context();
    CashAssessmentSave save = patientAssessmentSave(context.headerText("txtPno"), context.headerText("txtId"),
                                                    context.headerText("txtPatient"), form.entryGrid());
    save.Shape = cashAssessmentShape(s.SystemSettings.NewCSlipFormat(), false, QString());
    save.WithRemarks = true;
    return save;
}

void SaveClinicalAssessment(frmAssessmentClinical &form)
{
    core::Session &s = core::session();
    if (!charges::checkEntryLines(&form, form.entryGrid(),
                              {QStringLiteral("Can't save a blank charge! Please enter charges."),
                               QStringLiteral("Can't save a blank data! Please enter charges first.")}))
        return;
    if (s.SystemSettings.ClinAssessRequireDx()) {
        core::frmRequestingDoctor doctor(&form);
        ui::execModal(doctor);
    }
    if (!core::askTransactionUser(&form,
                                  QStringLiteral("You have entered invalid user information. Entered charges were not saved! ")
                                      + QStringLiteral("\r\n") + QStringLiteral("Are you sure you want to save these charges?"),
                                  QStringLiteral("Confirmation"), ui::Icon::Information))
        return;
    // Called for its effect, as the result is dropped. It stands before the save record is built,
    // and that record's ServerDate is what the slip is dated with.
    core::GetServerDate();
    const CashAssessmentSave save = clinicalAssessmentSave(form);
    // Nothing complete: nothing is drawn, written or printed, and the lines stay to be completed.
    if (save.Lines.isEmpty())
        return;
    // Off while the save runs, so that a second click can't post the same lines again. This
    // function turns it on itself only after a success; on the failure path that is left to the
    // callback handed to settleAssessmentSave.
    form.setSaveEnabled(false);

    const std::optional<QString> number = settleAssessmentSave(&form, save, QStringLiteral("Assessment Entry For Clinical Department"),
                                                               [&form](bool on) { form.setSaveEnabled(on); });
    if (!number)
        return;

    // The slip must be complete before Form_Load runs, since patient and doctor come from the
    // form's context.
    const PostChargesContext &context = form.context();
    CashAssessmentSlip slip = patientAssessmentSlip(context);
    slip.AssessmentNumber = *number;
    slip.Date = QLocale::c().toString(save.ServerDate, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    slip.RequestingDoctorName = context.headerText("txtDoctor2");
    slip.UserID = s.ValidatedUserID;
    slip.UserName = s.ValidatedUserName;
    slip.Remarks = clinicalSlipRemarks(save.Lines);

    // Whether it prints is the hospital's choice as it stood for this save; the reset reads it again.
    const bool print = s.HospitalInfo.IsPrintChargeSlip;
    form.entryGrid().grid().editor()->setFocus();
    form.Form_Load();
    form.setSaveEnabled(true);
    // The slip first, while the screen waits for its viewer; the list is read once it is closed.
    if (print)
        ui::attempt(&form, [&slip] { PrintCashAssessmentSlip(slip, QStringLiteral("Print Assessment Slip"), true); });
    form.Form_Activate();
}

} // namespace assessments
