/*
 * Runs the laboratory results tab: a list of results, a tabular grid that takes its place on
 * demand, and buttons that open the viewer or print the tabular report. loadList fills the list
 * and forgets the earlier pick; a click on a row stores its charge slip and enables the view
 * buttons, which then hand row, patient and settings to a new viewer. m_rowPicked links these
 * steps, so that switching between list and table cannot enable viewing without a pick. The
 * tabular grid is filled elsewhere, after which tabularLoaded decides whether it can be shown.
 */
#include "LaboratoryTab.h"

#include "ClientCodes.h"
#include "Connection.h"
#include "ErrorBox.h"
#include "FlexGrid.h"
#include "LabViewerSource.h"
#include "LabTabularPrint.h"
#include "MessageBox.h"
#include "ProcessState.h"
#include "ReportEngine.h"
#include "ResultList.h"
#include "ResultSet.h"
#include "Session.h"
#include "clsLabViewer.h"
#include "frmReport.h"
#include "frmSelectLabExam.h"
#include "laboratory_queries.h"
#include "modGlobals.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace results {

namespace {

// The parent owns the button and deletes it; the object name lets it be found by name.
QPushButton *button(QWidget *parent, const QString &name, const char *caption)
{
    auto *b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(name);
    return b;
}

// Redrawing off for the time of a load, on again however it ends.
class RedrawOff
{
public:
    explicit RedrawOff(QWidget &widget) : m_widget(widget) { m_widget.setUpdatesEnabled(false); }
    // Runs on an exception too, so a failed read cannot leave the list frozen.
    ~RedrawOff() { m_widget.setUpdatesEnabled(true); }
    RedrawOff(const RedrawOff &) = delete;
    RedrawOff &operator=(const RedrawOff &) = delete;

private:
    QWidget &m_widget;
};

} // namespace

LaboratoryTab::LaboratoryTab(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tabResults3"));
    // The controls must exist before the layout places them and the signals are connected.
    createControls();
    buildLayout();
    connectSignals();
}

void LaboratoryTab::connectSignals()
{
    connect(cmdExitResultL1, &QPushButton::clicked, this, &LaboratoryTab::refreshClicked);
    connect(mshflexLab, &QAbstractItemView::clicked, this, &LaboratoryTab::mshflexLab_Click);
    // The index is copied into the lambda, since the loop variable is gone by the time of a click.
    for (auto &[index, b] : cmdLabView)
        connect(b, &QPushButton::clicked, this, [this, i = index] { cmdLabView_Click(i); });
    connect(cmdTabular, &QPushButton::clicked, this, &LaboratoryTab::cmdTabular_Click);
    connect(mshflexLabTabular, &QAbstractItemView::clicked, this, &LaboratoryTab::mshflexLabTabular_Click);
    connect(cmdPrintTab, &QPushButton::clicked, this, &LaboratoryTab::cmdPrintTab_Click);
}

void LaboratoryTab::setViewButtons(bool enabled)
{
    for (auto &[index, b] : cmdLabView)
        b->setEnabled(enabled);
}

void LaboratoryTab::createControls()
{
    mshflexLab = new controls::FlexGrid(this);
    mshflexLab->setObjectName(QStringLiteral("mshflexLab"));
    layOutList(*mshflexLab, laboratoryListLayout());
    mshflexLab->setUniformRows(true);
    mshflexLabTabular = new controls::FlexGrid(this);
    mshflexLabTabular->setObjectName(QStringLiteral("mshflexLabTabular"));
    mshflexLabTabular->setCols(3);
    // Gives the empty grid a row 2, the row that tabularLoaded tests.
    mshflexLabTabular->setRows(3);
    mshflexLabTabular->hide();
    cmdExitResultL1 = button(this, QStringLiteral("cmdExitResultL1"), "Refresh");
    cmdLabView[0] = button(this, QStringLiteral("cmdLabView0"), "View Result Per Exam");
    cmdLabView[1] = button(this, QStringLiteral("cmdLabView1"), "View Result Per ChargeSlip");
    cmdTabular = button(this, QStringLiteral("cmdTabular"), "View Tabular Format");
    cmdPrintTab = button(this, QStringLiteral("cmdPrintTab"), "Print Tabular Format");
    setViewButtons(false);
    // Stays off until tabularLoaded finds data in the table.
    cmdTabular->setEnabled(false);
}

void LaboratoryTab::buildLayout()
{
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdLabView[0]);
    buttons->addWidget(cmdLabView[1]);
    buttons->addWidget(cmdTabular);
    buttons->addWidget(cmdPrintTab);
    buttons->addStretch();
    buttons->addWidget(cmdExitResultL1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(mshflexLab, 1);
    layout->addWidget(mshflexLabTabular, 1);
    layout->addLayout(buttons);
}

// To be called once the tabular grid is filled. An empty first cell in row 2 counts as no table,
// and the switch button stays off.
void LaboratoryTab::tabularLoaded()
{
    cmdTabular->setEnabled(!mshflexLabTabular->TextMatrix(2, 0).isEmpty());
}

void LaboratoryTab::cmdTabular_Click()
{
    // isHidden tells the grid's own state even while the whole tab is not on screen, where
    // isVisible would be false in both cases.
    const bool showTable = mshflexLabTabular->isHidden();
    mshflexLabTabular->setVisible(showTable);
    mshflexLab->setVisible(!showTable);
    cmdTabular->setText(showTable ? QStringLiteral("View Complete List") : QStringLiteral("View Tabular Format"));
    // Back on the list, the viewer only ever gets a result the user picked from this load.
    setViewButtons(!showTable && m_rowPicked);
}

// Selection, buttons and list are reset before the read, so if it throws, the tab is left with an
// empty list and no pick; the exception goes on to the caller.
void LaboratoryTab::loadList(const std::function<db::ResultSet()> &read)
{
    setViewButtons(false);
    m_selectedLabChargeSlip.clear();
    m_rowPicked = false;
    layOutList(*mshflexLab, laboratoryListLayout());
    const RedrawOff redraw(*mshflexLab);
    db::ResultSet rows = read();
    // The field order fixes the columns: RequestNum is read back from column 1 and Reference, the
    // charge slip, from column 6.
    const int count = fillList(*mshflexLab, rows,
                               {QStringLiteral("RequestNum"), QStringLiteral("Resultdate"), QStringLiteral("LabExamID"),
                                QStringLiteral("LabExam"), QStringLiteral("SectionName"), QStringLiteral("Reference")});
    // An empty list is disabled, so no click on it can count as a pick.
    mshflexLab->setEnabled(count > 0);
    colourLabSections(*mshflexLab);
}

// The charge slip is kept from the click, while the request number is read from the current row
// when a view button is pressed.
void LaboratoryTab::mshflexLab_Click()
{
    m_selectedLabChargeSlip = mshflexLab->TextMatrix(mshflexLab->Row(), 6).trimmed();
    m_rowPicked = true;
    setViewButtons(true);
}

// An error is shown and then counts as not printed, so a failed look-up does not disable printing.
bool LaboratoryTab::IsLabResultPrintedByStation(const QString &RequestNum)
{
    try {
        return labResultPrintedByStation(core::connection(), RequestNum);
    } catch (const std::exception &e) {
        ui::ShowErrorMessage(e, this);
        return false;
    }
}

// Button 0 opens one examination by its request number with AutoPrint on; button 1 leaves the
// request number empty and opens the whole charge slip with AutoPrint off.
void LaboratoryTab::cmdLabView_Click(int index)
{
    ui::attempt(this, [&] {
        const std::unique_ptr<components::clsLabViewer> viewer = newLabViewer();
        const core::Session &s = core::session();
        const QString requestNum = mshflexLab->TextMatrix(mshflexLab->Row(), 1).trimmed();
        viewer->CSNumber = m_selectedLabChargeSlip;
        viewer->RequestNum = index == 0 ? requestNum : QString();
        viewer->AutoPrint = index == 0;
        viewer->ViewMode = 0;
        viewer->sqlconnection = &core::connection();
        viewer->HospitalNumber = m_context.HospNum.trimmed();
        viewer->IDNumber = m_context.IdNum.trimmed();
        viewer->RoomNumber = m_context.Room.trimmed();
        viewer->PatientName = m_context.PatientName;
        viewer->Age = m_context.Age;
        viewer->Sex = m_context.Sex;
        viewer->Status = QString();
        viewer->UserID = s.CurrentUser.EmployeeCode;
        viewer->StationID = QStringLiteral("ER");
        const bool zova = core::ClientCodes::IsClient(core::ClientCodes::ZOVA);
        // The viewer is asked whether it has the property, so that one lacking it is not told to
        // disable its print button.
        const bool hasDisablePrint = core::ObjectHasProperty(viewer.get(), QStringLiteral("DisablePrintButton"));
        // ZOVA is restricted through the viewer's print button, other clients through isNurse.
        if (s.SystemSettings.DisableLabPrintResult()) {
            if (!zova)
                viewer->isNurse = true;
            else if (hasDisablePrint)
                viewer->DisablePrintButton = true;
        }
        if (s.SystemSettings.EnableLabPrintTagging()) {
            // A viewer without this property still opens; the user is only told that the tagging
            // is not there.
            if (core::ObjectHasProperty(viewer.get(), QStringLiteral("PrintedByStation")))
                viewer->PrintedByStation = true;
            else
                ui::showMessage(this, QStringLiteral("PrintedByStation does not exist."),
                                QCoreApplication::applicationName(), ui::Icon::NoIcon);
        }
        // Comes after the general print setting and, for ZOVA, replaces its choice. With both
        // settings on, a result not yet printed ends with DisablePrintButton false, and one
        // already printed with true.
        if (s.SystemSettings.EnableOneTimeResultPrint()) {
            if (!zova) {
                viewer->isNurse = true;
            } else {
                viewer->DisablePrintButton = false;
                // The look-up stands first in the condition, so it runs, and may show its error,
                // even when the viewer lacks the property.
                if (IsLabResultPrintedByStation(requestNum) && hasDisablePrint)
                    viewer->DisablePrintButton = true;
            }
        }
        // Has to come last, as the viewer needs all the properties set above.
        viewer->Show_Results();
    });
}

void LaboratoryTab::mshflexLabTabular_Click()
{
    const int row = mshflexLabTabular->Row();
    // A row with nothing in column 1 has no graph to offer, so the question is not asked.
    if (mshflexLabTabular->TextMatrix(row, 1).trimmed().isEmpty())
        return;
    if (ui::showMessage(this, QStringLiteral("View Graph?"), QStringLiteral("Confirmation"), ui::Icon::NoIcon,
                        QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    ui::attempt(this, [&] {
        // The second value comes from the grid's last column, whatever the number of columns: with
        // five columns it is column 4.
        reports::LoadReport(QStringLiteral("\\Reports\\LaboratoryResult_InTabularFormat_Graph.rpt"),
                            {m_context.IdNum.trimmed(),
                             mshflexLabTabular->TextMatrix(row, mshflexLabTabular->Cols() - 1).trimmed()});
        reports::ShowReport(reports::GroupTree::Hidden, QString(), reports::Output::Viewer, reports::PrintExport::Allowed);
    });
}

// Takes one of three ways. Without the historical setting the report opens at once for all
// results; with it a period is asked for first, and then either the examination chooser takes over
// or the report opens for that period.
void LaboratoryTab::cmdPrintTab_Click()
{
    ui::attempt(this, [&] {
        const core::Session &s = core::session();
        const LabTabularHeader header{m_context.HospNum.trimmed(), m_context.PatientName.trimmed(),
                                      m_context.Sex.trimmed(),     m_context.Age.trimmed(),
                                      m_context.AttendingDoctor.trimmed(), m_context.BloodType.trimmed()};
        if (!s.SystemSettings.HistoricalUseLabFormat()) {
            loadLabTabularReport(header);
            reports::ShowReport(reports::GroupTree::Hidden, QStringLiteral("LABORATORY Result"), reports::Output::Viewer,
                                reports::PrintExport::Allowed);
            return;
        }
        {
            // The inner block destroys the dialog before the dates are used; they are read from
            // the session, not from the dialog.
            shell::frmReport dates(this);
            dates.setWindowTitle(QStringLiteral("Enter Report Date for Historical Laboratory Result"));
            ui::execModal(dates);
        }
        const QString from = s.ReportDateFrom;
        const QString to = s.ReportDateTo;
        // Both ends of the period are needed; if either is empty, the print ends without a
        // message.
        if (from.isEmpty() || to.isEmpty())
            return;
        if (s.SystemSettings.LabTabularSelection()) {
            frmSelectLabExam chooser(this);
            chooser.setHospNo(header.HospNo);
            chooser.setPName(header.PName);
            chooser.setSex(header.Sex);
            chooser.setAge(header.Age);
            chooser.setDoctor(header.Doctor);
            chooser.setBloodType(header.BloodType);
            chooser.setStartDate(from);
            chooser.setEndDate(to);
            ui::execModal(chooser);
            // The chooser has received the header and the period, so no report is loaded here as
            // well.
            return;
        }
        // No examination code follows the period, so the historical sub-reports cover every
        // examination within it.
        loadLabTabularReport(header, {header.HospNo, from, to});
        reports::ShowReport(reports::GroupTree::Hidden, QStringLiteral("LABORATORY Tabular Result"),
                            reports::Output::Viewer, reports::PrintExport::Allowed);
    });
}

} // namespace results
