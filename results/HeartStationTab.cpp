/*
 * Shows the clicked heart-station row in six labels, opens its reports on View, and on a
 * double-click passes a stored reading to a procedure together with the patient's data.
 * connectControls has to run first, because the other methods work on the grid, labels and button
 * it finds. The labels are also state: the two doctors are read back from them for the reports and
 * the double-click. Which reports open is decided by heartStationReports; this code supplies the
 * row, the patient and the settings.
 */
#include "HeartStationTab.h"

#include "ClientCodes.h"
#include "Connection.h"
#include "ErrorBox.h"
#include "FlexGrid.h"
#include "HeartStationReports.h"
#include "ReportEngine.h"
#include "Session.h"
#include "clsHeartViewer.h"

#include <QLabel>
#include <QPushButton>

namespace results {

HeartStationTab::HeartStationTab(QWidget *parent) : DepartmentTab(4, parent) {}

void HeartStationTab::connectControls()
{
    // Controls are found by object name, so these strings must match the names given where the tab
    // is built.
    m_grid = findChild<controls::FlexGrid *>(QStringLiteral("mshflexHeart"));
    // Labels 6 to 11 land at indexes 0 to 5, so lblHEart10 is m_values[4] and lblHEart11 is
    // m_values[5].
    for (int i = 6; i <= 11; ++i)
        m_values.append(findChild<QLabel *>(QStringLiteral("lblHEart%1").arg(i)));
    m_view = findChild<QPushButton *>(QStringLiteral("cmdExitResultE2"));
    connect(m_grid, &QAbstractItemView::clicked, this, &HeartStationTab::mshflexHeart_Click);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, &HeartStationTab::mshflexHeart_DblClick);
    connect(m_view, &QPushButton::clicked, this, &HeartStationTab::View);
}

// Reads the grid's current row, which the click handlers and View rely on being the row the user
// chose.
QString HeartStationTab::cell(int column) const
{
    return m_grid->TextMatrix(m_grid->Row(), column);
}

void HeartStationTab::mshflexHeart_Click()
{
    // Grid columns in label order. Columns 6 and 7 must stay in the last two places, since
    // patient() takes the attending doctor and the cardiologist from there.
    const int columns[6] = {1, 3, 4, 2, 6, 7};
    for (int i = 0; i < 6; ++i)
        m_values[i]->setText(cell(columns[i]));
    m_view->setEnabled(true);
}

// The doctors come from the labels, thus from the row clicked last; the rest comes from the
// chart's context and the session.
HeartReportPatient HeartStationTab::patient() const
{
    return {core::session().HospitalInfo.Address1, m_context.PatientName, m_context.Address, m_context.Age,
            m_context.Sex, m_context.Room, m_values[4]->text(), m_values[5]->text()};
}

void HeartStationTab::open(const QList<HeartReportOpening> &reports)
{
    for (const HeartReportOpening &r : reports) {
        // ShowReport names no file, so each report has to be shown before the next one is loaded.
        reports::LoadReport(r.file, r.values);
        reports::ShowReport(reports::GroupTree::Hidden, r.caption, reports::Output::Viewer,
                            r.printExportDisabled ? reports::PrintExport::Disabled : reports::PrintExport::Allowed);
    }
}

void HeartStationTab::View()
{
    const QString request = cell(1).trimmed();
    try {
        // Tested before the form type, so for ZOVA neither the form table nor the package look-up
        // is used.
        if (core::ClientCodes::IsClient(core::ClientCodes::ZOVA)) {
            HeartViewer().ViewHeartResult(request, this);
        } else if (const QString form = cell(5); form.isEmpty()) {
            // A row without a form type stands for a package, whose examinations carry their own
            // form types and request numbers.
            ViewHeartPackageResults(m_context.IdNum, request);
        } else {
            const bool otherReader = core::ClientCodes::IsClient(core::ClientCodes::TRAW) && cell(8) != u"D11";
            open(heartStationReports(form, request, HeartPath::Single, patient(), otherReader,
                                     core::session().SystemSettings.DisablePrintAllResults()));
        }
    } catch (const std::exception &e) {
        ui::ShowErrorMessage(e, this);
        // Leaves View enabled after an error, so the same row can be tried again.
        return;
    }
    // After opening, View stays off until a row is clicked. Errors inside a package are caught
    // there, so that case also ends here.
    m_view->setEnabled(false);
}

void HeartStationTab::ViewHeartPackageResults(const QString &admission, const QString &requestNumber)
{
    try {
        db::ResultSet exams = core::connection().call(QStringLiteral("STATION..sp_Nurse_HS_Result_PackageExams"),
                                                      {admission.trimmed(), requestNumber.trimmed()});
        // Taken once before the loop, so all examinations of the package print the same patient
        // and doctors.
        const HeartReportPatient p = patient();
        while (exams.next())
            open(heartStationReports(exams.text(QStringLiteral("FormType")).trimmed(),
                                     exams.text(QStringLiteral("RequestNum")).trimmed(), HeartPath::Package, p, false,
                                     false));
    } catch (const std::exception &e) {
        ui::ShowErrorMessage(e, this);
    }
}

void HeartStationTab::mshflexHeart_DblClick()
{
    // Only "E" and "R" rows have a reading to hand over; a double-click on another row does
    // nothing.
    const QString kind = cell(8).trimmed();
    if (kind != u"E" && kind != u"R")
        return;
    try {
        // By the database that holds them: a look-up of procedure parameters elsewhere moves the
        // connection's current database.
        db::Connection &c = core::connection();
        db::ResultSet found = c.call(QStringLiteral("CARDIO..sp_hrtsearchresult"), {kind, cell(1).trimmed()});
        if (!found.next())
            return;
        // A reading's field goes with one blank after it, so a missing one goes as a blank.
        const auto field = [&](const char *name) { return found.text(QString::fromLatin1(name)) + u' '; };
        const QString attending = m_values[4]->text();
        const QString cardiologist = m_values[5]->text();
        // Both procedures take their values by position. "E" passes the single ECG measurements,
        // "R" one result text, with an empty third value holding its place.
        if (kind == u"E")
            c.call(QStringLiteral("CARDIO..Nurse_addecg_rep"),
                   {field("rhythm"), field("atrial"), field("ventric"), field("pwave"), field("pr_inter"), field("qrs"),
                    field("st_seg"), field("twave"), field("qt_inter"), field("interpret"), m_context.PatientName,
                    m_context.IdNum, m_context.Age, cell(4), field("ExamTime"), m_context.Room, attending, cardiologist,
                    field("ResidentID"), field("bp"), field("WT")});
        else
            c.call(QStringLiteral("CARDIO..Nurse_addpulmo_rep"),
                   {m_context.PatientName, m_context.Age, QString(), m_context.Room, m_context.Sex, attending,
                    field("Transtime"), field("Height"), cell(4), field("result"), cardiologist, m_context.IdNum});
    } catch (const std::exception &e) {
        ui::ShowErrorMessage(e, this);
    }
}

} // namespace results
