/*
 * Turns the exams posted under a charge slip back into a printable laboratory request form.
 * rebuildPostedForm reads the exams, rewrites the user's buffer rows and returns the header
 * values; printPostedForm then loads and shows the report. They must run in that order, as the
 * values describe the rows just written. The session supplies the station, user and hospital data
 * and receives the transplant and dialysis texts.
 */
#include "PostedLabReprint.h"

#include "Connection.h"
#include "LabRequestForm.h"
#include "ListedAdmission.h"
#include "PatientLookups.h"
#include "Session.h"
#include "reprint_queries.h"

namespace exam_pickers {

namespace {

// Only "Y", blanks trimmed, is STAT; an empty or other type counts as ROUTINE.
QString priorityOf(const QString &type)
{
    return type.trimmed() == u"Y" ? QStringLiteral("STAT") : QStringLiteral("ROUTINE");
}

} // namespace

std::optional<QVariantList> rebuildPostedForm(components::clsPatientSearch &search, const ChartHeader &chart,
                                              const QString &chargeSlip)
{
    core::Session &s = core::session();
    db::Connection &c = core::connection();
    const QList<GroupedLabRequest> exams = postedExamsOfSlip(c, chart.IdNum, s.StationCode, chargeSlip);
    // Leaves before any write, so a slip without exams does not disturb the user's earlier rows.
    if (exams.isEmpty())
        return std::nullopt;
    const QString userId = s.CurrentUser.EmployeeCode;
    const ListedAdmission admission = listedAdmission(search, chart.IdNum);
    const orders::LabFormWriter writer{userId, admission.AccountNumber, admission.AttendingDoctorCode, {}};
    QList<QVariantList> rows;
    for (const GroupedLabRequest &r : exams)
        // Each row carries its own exam's type, in the form this screen writes it.
        rows.append(orders::labFormBufferRow({priorityOf(r.Type), r.SectionID, r.Code, r.SpecimenID, r.RequestNum, r.ProcessBy,
                                              r.Requestdate},
                                             writer));
    // Called once with the complete set, after the reads and row building that could fail.
    orders::rebuildLabRequestForm(c, userId, rows);

    const GroupedLabRequest &first = exams.first();
    core::PatientContext &patient = s.CurrentPatient;
    patient.TransplantText = core::transplantName(first.Transplant.trimmed(), patient.TransplantText);
    patient.DialysisText = core::dialysisName(first.Dialysis.trimmed(), patient.DialysisText);
    orders::LabFormHeader h;
    h.Address = s.HospitalInfo.Address1;
    h.PhoneNum = s.HospitalInfo.PhoneNum;
    h.HospNum = chart.HospNum;
    h.IdNum = chart.IdNum;
    h.PatientName = chart.PatientName;
    h.Age = chart.Age;
    h.Sex = chart.Sex;
    h.Room = chart.Room;
    h.Accommodation = admission.Accommodation;
    h.Inpatient = !core::IsOutpatientId(chart.IdNum.trimmed());
    h.ReferenceNum = chargeSlip;
    // The header takes the raw type of the first exam, whereas the rows carry the word from
    // priorityOf.
    h.Stat = first.Type;
    h.TransplantText = patient.TransplantText;
    h.DialysisText = patient.DialysisText;
    h.RequestingDoctorName = chart.AttendingDoctor;
    h.UserID = userId;
    // The section comes from the last exam, unlike the type, transplant and dialysis, which come
    // from the first; the query's order therefore matters.
    h.SectionID = exams.last().SectionID;
    return orders::labRequestFormValues(h);
}

void printPostedForm(const QVariantList &values, const QString &report, reports::Output output)
{
    reports::LoadReport(report, values);
    reports::ShowReport(reports::GroupTree::Hidden, QStringLiteral("REPRINT LABORATORY REQUEST FORM"), output,
                        reports::PrintExport::Allowed);
}

} // namespace exam_pickers
