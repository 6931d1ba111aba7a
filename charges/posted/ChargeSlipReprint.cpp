/*
 * Reprints a posted charge slip by completing a header from the selected list row and the session,
 * then loading the slip template and opening the viewer. ReprintChargeSlip checks the settings and
 * supplies the patient and doctor from the charge form; ReprintListedChargeSlip does the rest for
 * any list with the same columns.
 */
#include "ChargeSlipReprint.h"

#include "ChargeSlipPrint.h"
#include "ClientCodes.h"
#include "FlexGrid.h"
#include "PatientLookups.h"
#include "ReportEngine.h"
#include "Session.h"
#include "frmCharge.h"
#include "posting_queries.h"


namespace charges {

namespace {

constexpr int SlipCol = 6;
constexpr int PostedCol = 7;
constexpr int UserCol = 8;

} // namespace

void ReprintListedChargeSlip(QWidget *parent, const controls::FlexGrid &list, ChargeSlipHeader h)
{
    const core::Session &s = core::session();
    const int row = list.Row();
    // The heading row, a row out of range and a blank cell all end up as an empty slip number,
    // which stops the reprint.
    const QString slip = row >= 1 && row < list.Rows() ? list.TextMatrix(row, SlipCol).trimmed() : QString();
    if (slip.isEmpty())
        return;
    h.SlipNumber = slip;
    h.Date = slipDateText(list.TextMatrix(row, PostedCol));
    h.UserID = s.CurrentUser.EmployeeCode;
    h.UserName = s.CurrentUser.EmployeeName;
    h.Copy = QStringLiteral("REPRINTED COPY");
    reprintChargeSlip(core::connection(), slip);
    if (core::ClientCodes::IsClient(core::ClientCodes::ZOVA)) {
        // For this client the name in the list row replaces the signed-in user's name set above.
        h.UserName = list.TextMatrix(row, UserCol).trimmed();
        h.OldHospNum = core::FindOldHospNum(h.HospNum);
    }
    LoadChargeSlipTemplate(parent, h, QStringLiteral("Reprint Charge Slip! [YES] Preprinted Form [NO] Blank Paper"));
    reports::ShowReport(reports::GroupTree::Hidden, QStringLiteral("Reprint ChargeSlip"), reports::Output::Viewer);
}

void ReprintChargeSlip(frmCharge &form)
{
    const core::Session &s = core::session();
    // Either setting alone allows the reprint; it is skipped only when both are off.
    if (!s.SystemSettings.EnableChargeSlipPrinting() && !s.HospitalInfo.IsPrintChargeSlip)
        return;
    ChargeSlipHeader h = patientSlipHeader(form);
    h.RequestingDoctorName = form.context().headerText("txtDoctor2");
    ReprintListedChargeSlip(&form, *form.chargesEnteredControls().list, h);
}

} // namespace charges
