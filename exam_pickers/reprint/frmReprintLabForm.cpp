/*
 * Lists a patient's laboratory requests and reprints the form that a chosen one belongs to.
 * loadList fills the grid, including zero-width columns that hold the keys a reprint needs.
 * cmdReprint_Click checks the selection and the user, then Refill_LabRequestForm reads the print
 * group back from the current row, rewrites the buffer rows and runs the report. The grid is thus
 * both display and data source, so its column order is shared by the header table, the column
 * constants and the cell array in loadList.
 */
#include "frmReprintLabForm.h"

#include "AccountClosed.h"
#include "Connection.h"
#include "ErrorBox.h"
#include "FlexGrid.h"
#include "LabRequestForm.h"
#include "ListedAdmission.h"
#include "MessageBox.h"
#include "OrderMessages.h"
#include "PatientLookups.h"
#include "ReportEngine.h"
#include "Session.h"
#include "TransactionUserValidation.h"
#include "clsPatientSearch.h"
#include "reprint_queries.h"


namespace exam_pickers {

namespace {

const QString DesignCaption = QStringLiteral("List of Requested Laboratory Exams");

struct ListColumn
{
    const char *header;
    int width;
};
// Columns with an empty header and width 0 are hidden: column 0 is unused by loadList, 8 to 10
// hold the request number, print group and charge slip.
const ListColumn listColumns[] = {{"", 0},           {"Code", 800},    {"Description", 4000},  {"Request Date", 2000},
                                  {"Requested By", 2000}, {"Section", 2000}, {"Type", 800}, {"Specimen", 1000},
                                  {"", 0},           {"", 0},          {"", 0},               {"Remarks", 2000}};
// These indexes must be changed together with the table above and the cells in loadList.
constexpr int CodeColumn = 1;
constexpr int TypeColumn = 6;
constexpr int PrintGroupColumn = 9;
constexpr int ChargeSlipColumn = 10;

// For the grid only; the form's rows and header are given the raw type.
QString typeText(const QString &type)
{
    return type.trimmed() == u"Y" ? QStringLiteral("STAT") : QStringLiteral("ROUTINE");
}

} // namespace

// At 15 twips to the pixel, 15240 / 15 = 1016 and 7785 / 15 = 519. The hospital number is taken
// from the session's current patient at construction, not from the list.
frmReprintLabForm::frmReprintLabForm(QWidget *parent)
    // 15240 x 7785 twips.
    : ReprintListDialog(QStringLiteral("frmReprintLabForm"), DesignCaption, QSize(1016, 519), parent)
{
    m_hospNum = core::session().CurrentPatient.HospNum;
    QFont bold(QStringLiteral("Arial"));
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    setFont(bold);
}

// The patient-search member is held by unique_ptr, so its destructor is generated here, where the
// type is complete.
frmReprintLabForm::~frmReprintLabForm() = default;

void frmReprintLabForm::Format_LabList()
{
    controls::FlexGrid &g = *mshflexLabList;
    g.Clear();
    g.setCols(int(std::size(listColumns)));
    // One header row and one blank row, which loadList fills first.
    g.setRows(2);
    for (int col = 0; col < g.Cols(); ++col) {
        g.setTextMatrix(0, col, QString::fromLatin1(listColumns[col].header));
        g.setColWidth(col, listColumns[col].width);
    }
}

void frmReprintLabForm::loadList()
{
    Format_LabList();
    controls::FlexGrid &g = *mshflexLabList;
    try {
        const QList<ListedLabRequest> rows = laboratoryRequests(core::connection(), m_idNum, core::session().StationCode);
        // With no requests the grid is disabled and row 1 stays blank, which cmdReprint_Click
        // recognises by the empty code.
        g.setEnabled(!rows.isEmpty());
        int row = 1;
        for (const ListedLabRequest &r : rows) {
            const QString cells[] = {r.Code,       r.Description, r.Requestdate, r.RequestedBy, r.Section,   typeText(r.Type),
                                     r.Specimen,   r.RequestNum,  r.PrintGroup,  r.Chargeslip,  r.Remarks};
            // Column 0 is skipped, so cell 0 (the code) lands in column 1 and cell 10 (the
            // remarks) in column 11.
            for (int col = 1; col <= 11; ++col)
                g.setTextMatrix(row, col, cells[col - 1]);
            // A row is added after each request, ready for the next, so one blank row remains at
            // the end: three requests give 2 + 3 = 5 rows, counting the header.
            g.setRows(g.Rows() + 1);
            g.setRow(++row);
        }
        // "ROUTINE" shows whole in the narrow type column, whatever the workstation's font.
        g.widenColToContents(TypeColumn);
        // Filling moved the current row to the trailing blank one; going back to row 1 makes the
        // first request the default choice.
        g.setRow(1);
        setWindowTitle(DesignCaption + QStringLiteral(" - ") + m_pxName);
    } catch (const std::exception &e) {
        // The error is reported here and not passed on, so the caller still goes on to open the
        // dialog.
        ui::showMessage(this, orders::errorDescription(e) + QStringLiteral("\r\n\r\nPlease notify your IT Department."),
                        QStringLiteral("Warning"), ui::Icon::Critical);
    }
}

components::clsPatientSearch &frmReprintLabForm::patientSearch()
{
    return core::stationPatientSearch(m_ownPatientSearch);
}

void frmReprintLabForm::cmdReprint_Click()
{
    const int row = mshflexLabList->Row();
    // Rejects the header row and the blank row, both of which can be current without being a
    // request.
    if (row < 1 || mshflexLabList->TextMatrix(row, CodeColumn).trimmed().isEmpty()) {
        ui::showMessage(this, QStringLiteral("No laboratory exams was selected."), QStringLiteral("Notification"),
                        ui::Icon::Information);
        return;
    }
    // An empty result ends the reprint before anything is read or written.
    if (core::validateTransactionUser(this).isEmpty())
        return;
    ui::attempt(this, [this] { Refill_LabRequestForm(); });
}

// Works from the grid's current row, which cmdReprint_Click has already checked. Returns false,
// with nothing written or printed, when the print group has no requests.
bool frmReprintLabForm::Refill_LabRequestForm()
{
    core::Session &s = core::session();
    db::Connection &c = core::connection();
    const int row = mshflexLabList->Row();
    const QString printGroup = mshflexLabList->TextMatrix(row, PrintGroupColumn).trimmed();
    // The whole print group is fetched, so picking one exam reprints the form with the others
    // printed alongside it.
    const QList<GroupedLabRequest> group = printGroupRequests(c, m_idNum, s.StationCode, printGroup);
    if (group.isEmpty())
        return false;
    // The buffer rows and the report go under the validated user's id, not that of the signed-in
    // user.
    const QString userId = s.ValidatedUserID.trimmed();
    const ListedAdmission admission = listedAdmission(patientSearch(), m_idNum);
    const GroupedLabRequest &first = group.first();
    const orders::LabFormWriter writer{userId, admission.AccountNumber, admission.AttendingDoctorCode, {}};
    QList<QVariantList> rows;
    for (const GroupedLabRequest &r : group) {
        // Each row carries its own request's type, as the first print writes it.
        orders::LabFormLine line{r.Type, r.SectionID, r.Code, r.SpecimenID, r.RequestNum, r.ProcessBy, r.Requestdate};
        rows.append(orders::labFormBufferRow(line, writer));
    }
    orders::rebuildLabRequestForm(c, userId, rows);

    core::PatientContext &patient = s.CurrentPatient;
    patient.TransplantText = core::transplantName(first.Transplant.trimmed(), patient.TransplantText);
    patient.DialysisText = core::dialysisName(first.Dialysis.trimmed(), patient.DialysisText);
    orders::LabFormHeader h;
    h.Address = s.HospitalInfo.Address1;
    h.PhoneNum = s.HospitalInfo.PhoneNum;
    h.HospNum = m_hospNum;
    h.IdNum = m_idNum;
    h.PatientName = m_pxName;
    // Age, sex and room come from the admission read above, as the list holds none of them; for an
    // out-patient the room is empty.
    h.Age = admission.Age;
    h.Sex = admission.Sex;
    h.Room = admission.Room;
    h.Accommodation = admission.Accommodation;
    h.Inpatient = !core::IsOutpatientId(m_idNum.trimmed());
    // The reference is the charge slip of the selected row, while the type and doctor are those of
    // the group's first request and the section that of its last.
    h.ReferenceNum = mshflexLabList->TextMatrix(row, ChargeSlipColumn).trimmed();
    h.Stat = first.Type;
    h.TransplantText = patient.TransplantText;
    h.DialysisText = patient.DialysisText;
    h.RequestingDoctorName = first.RequestingDoctor;
    h.UserID = userId;
    h.SectionID = group.last().SectionID;
    QVariantList values = orders::labRequestFormValues(h);
    // Must come after the header's values, since the report receives the list in this order.
    values << QStringLiteral("D");
    reports::LoadReport(QStringLiteral("\\Reports\\LabRequestForm.RPT"), values);
    reports::ShowReport(reports::GroupTree::Hidden, QStringLiteral("REPRINT LABORATORY REQUEST FORM"),
                        reports::Output::MedicationSheet, reports::PrintExport::Allowed);
    return true;
}

} // namespace exam_pickers
