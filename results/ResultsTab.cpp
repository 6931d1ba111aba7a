/*
 * Builds the chart's results page as eleven department tabs and decides when a list is read. A new
 * patient changes the context the tabs hold; reading waits for the reload flags handed over in
 * pageChosen, which loads the X-ray list at once and leaves the others until their tabs are
 * chosen. The connected Refresh buttons call the loaders without looking at the flags. Reads take
 * the patient's number from m_context, so patientLoaded has to come first, and a failed read ends
 * in an error box.
 */
#include "ResultsTab.h"

#include "Component.h"
#include "Connection.h"
#include "DepartmentResults.h"
#include "DepartmentTabs.h"
#include "ErrorBox.h"
#include "LaboratoryTab.h"
#include "ProcessState.h"
#include "RadiologyTab.h"
#include "ResultList.h"
#include "Session.h"
#include "SharedComponents.h"
#include "clsLaboratoryTabularFormat.h"
#include "clsResults.h"
#include "TabWidget.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace results {

namespace {

// A position here is the tab number used throughout. The captions, the reload flags and the pages
// array in createControls share one order, and the loaders and visibility rules rely on it, so 7
// is Pulmonary in each.
const char *const captions[11] = {"&X-ray",      "&Ultrasound", "CT-Scan",          "&Laboratory",
                                  "Heart Station", "Rehabilitation Medicine", "Nuclear", "Pulmonary",
                                  "Neurology",   "Center for Women", "MRI"};

const char *const reloadFlags[11] = {"ReloadResultsTab",     "ReloadUltrasoundResults", "ReloadCTResults",
                                     "ReloadLabResults",     "ReloadHeartResults",      "ReloadPTResults",
                                     "ReloadNuclearResults", "ReloadPulmoResults",      "ReloadNeuroResults",
                                     "ReloadWCResults",      "ReloadMRIResults"};

} // namespace

ResultsTab::ResultsTab(QWidget *parent) : core::ChartPage(parent)
{
    setObjectName(QStringLiteral("ResultsTab"));
    createControls();
    buildLayout();
    connectSignals();
}

ResultsTab::~ResultsTab() = default;

// Tab 3 gives ReloadLabResults; a number outside 0 to 10, such as Qt's -1 for no current tab,
// gives an empty string instead of reading past the array.
QString ResultsTab::reloadFlag(int tab)
{
    return tab >= 0 && tab < 11 ? QString::fromLatin1(reloadFlags[tab]) : QString();
}

void ResultsTab::createControls()
{
    tabSSTab2 = new controls::TabWidget(this);
    tabSSTab2->setObjectName(QStringLiteral("tabSSTab2"));
    m_xray = new RadiologyTab(xrayMember(), tabSSTab2);
    m_ultrasound = new RadiologyTab(ultrasoundMember(), tabSSTab2);
    m_ct = new RadiologyTab(ctMember(), tabSSTab2);
    m_laboratory = new LaboratoryTab(tabSSTab2);
    m_womensCentre = new RadiologyTab(womensCentreMember(), tabSSTab2);
    m_mri = new RadiologyTab(mriMember(), tabSSTab2);
    QWidget *pages[11] = {m_xray,
                          m_ultrasound,
                          m_ct,
                          m_laboratory,
                          createHeartTab(tabSSTab2),
                          createRehabilitationTab(tabSSTab2),
                          createNuclearTab(tabSSTab2),
                          createPulmonaryTab(tabSSTab2),
                          createNeurologyTab(tabSSTab2),
                          m_womensCentre,
                          m_mri};
    for (int tab = 0; tab < 11; ++tab)
        tabSSTab2->addTab(pages[tab], QString::fromLatin1(captions[tab]));
}

void ResultsTab::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabSSTab2);
}

void ResultsTab::connectSignals()
{
    connect(tabSSTab2, &QTabWidget::currentChanged, this, &ResultsTab::tabSSTab2_Click);
    connect(m_xray, &RadiologyTab::refreshClicked, this, &ResultsTab::LoadXrayResults);
    connect(m_ultrasound, &RadiologyTab::refreshClicked, this, &ResultsTab::LoadUltrasoundResults);
    connect(m_ct, &RadiologyTab::refreshClicked, this, &ResultsTab::LoadCTResults);
    connect(m_laboratory, &LaboratoryTab::refreshClicked, this, &ResultsTab::LoadLabResults);
    for (const auto &[name, tab] : {std::pair{"cmdNuclear0", 6}, std::pair{"cmdPulmo0", 7}, std::pair{"cmdNeuro0", 8}})
        connect(findChild<QPushButton *>(QString::fromLatin1(name)), &QPushButton::clicked, this,
                [this, t = tab] { loadDepartment(t); });
    // The button is disabled after a failed read too, because loadDepartment handles the error
    // itself and returns normally.
    connect(findChild<QPushButton *>(QStringLiteral("cmdExitResultE1")), &QPushButton::clicked, this, [this] {
        Get_HeartResults();
        findChild<QPushButton *>(QStringLiteral("cmdExitResultE2"))->setEnabled(false);
    });
    connect(m_womensCentre, &RadiologyTab::refreshClicked, this, &ResultsTab::Get_WCResults);
    connect(m_mri, &RadiologyTab::refreshClicked, this, &ResultsTab::Get_MRIResults);
}

// Tabs are hidden, not removed, so later ones keep their numbers: MRI is still 10 with 5 to 8 out
// of sight.
void ResultsTab::chartOpened()
{
    for (int tab : {5, 6, 7, 8})
        tabSSTab2->setTabVisible(tab, false);
    tabSSTab2->setTabVisible(9, core::session().SystemSettings.EnableWCResult());
    const bool nursePrint = core::session().HospitalInfo.IsNursePrint;
    for (RadiologyTab *tab : {m_xray, m_ultrasound, m_ct})
        tab->viewButton()->setVisible(nursePrint);
}

// Brings back tab 7, which chartOpened hides, so it must run after that to take effect. The
// widgets are looked up by name and passed over when absent.
void ResultsTab::chartActivated()
{
    if (!core::session().SystemSettings.EnablePulmoResultPrint())
        return;
    tabSSTab2->setTabVisible(7, true);
    // The list takes the tab's width; the interpretation is not shown.
    if (auto *view = findChild<QPushButton *>(QStringLiteral("cmdPulmo1")))
        view->show();
    if (auto *frame = findChild<QGroupBox *>(QStringLiteral("fraPulmo")))
        frame->hide();
    if (auto *heading = findChild<QLabel *>(QStringLiteral("lblHead11")))
        heading->hide();
}

// Starts no load. Going back to the first tab may emit currentChanged with 0, which
// tabSSTab2_Click ignores; the X-ray list waits for pageChosen.
void ResultsTab::patientLoaded(const core::ChartContext &context, QProgressBar &meter)
{
    Q_UNUSED(meter);
    m_context = context;
    for (RadiologyTab *tab : {m_xray, m_ultrasound, m_ct, m_womensCentre, m_mri})
        tab->setContext(context);
    for (DepartmentTab *tab : tabSSTab2->findChildren<DepartmentTab *>())
        tab->setContext(context);
    m_laboratory->setContext(context);
    tabSSTab2->setCurrentIndex(0);
}

// Keeps the address of the chart's flags for later tab clicks, so they must outlive that use. The
// flag drops even when the read fails, since the loader shows the error and returns; Refresh then
// reads again.
void ResultsTab::pageChosen(core::ChartReloadFlags &flags)
{
    m_flags = &flags;
    const QString flag = reloadFlag(0);
    if (flags.value(flag)) {
        LoadXrayResults();
        flags.insert(flag, false);
    }
}

// Before pageChosen has supplied the flags, a click loads nothing. Afterwards, choosing tab 3 with
// ReloadLabResults set reads the laboratory list and clears the flag, so a second visit returns at
// the flag test.
void ResultsTab::tabSSTab2_Click(int tab)
{
    // The X-ray list loads when the page is entered, not when its tab is chosen.
    if (tab < 1 || tab > 10 || !m_flags)
        return;
    const QString flag = reloadFlag(tab);
    if (!m_flags->value(flag))
        return;
    switch (tab) {
    case 1:
        LoadUltrasoundResults();
        break;
    case 2:
        LoadCTResults();
        break;
    case 3:
        LoadLabResults();
        break;
    default:
        loadDepartment(tab);
        break;
    }
    m_flags->insert(flag, false);
}

// The shared component is looked for at each call, so one that appears later takes over; until
// then the page makes its own at first need and keeps it.
components::clsResults &ResultsTab::resultsComponent()
{
    if (components::clsResults *shared = core::sharedComponents().NurseResults.get())
        return *shared;
    if (!m_ownResults)
        m_ownResults = std::make_unique<components::clsResults>();
    return *m_ownResults;
}

// The list is laid out empty before the read, so a failed read does not leave the previous
// patient's rows standing.
void ResultsTab::loadRadiology(RadiologyTab &tab)
{
    tab.layOutEmptyList();
    try {
        db::ResultSet rows = resultsComponent().GetResults(components::ConnectionString(core::connection()),
                                                           m_context.IdNum, tab.member().listKind);
        tab.fillList(rows);
    } catch (const std::exception &e) {
        ui::ShowErrorMessage(e, this);
    }
}

// Blanks the values on the ultrasound and CT tabs too, though it reads the X-ray list alone.
void ResultsTab::LoadXrayResults()
{
    for (RadiologyTab *tab : {m_xray, m_ultrasound, m_ct})
        tab->blankValues();
    m_xray->interpretationBox().clear();
    loadRadiology(*m_xray);
}

void ResultsTab::LoadUltrasoundResults()
{
    m_ultrasound->interpretationBox().clear();
    loadRadiology(*m_ultrasound);
}

void ResultsTab::LoadCTResults()
{
    m_ct->interpretationBox().clear();
    loadRadiology(*m_ct);
}

// The number must be one departmentList has a list for, since its result is dereferenced at once;
// the callers here pass 4 to 10.
void ResultsTab::loadDepartment(int tab)
{
    try {
        loadDepartmentList(*this, *departmentList(tab), core::connection(), m_context.IdNum);
    } catch (const std::exception &e) {
        ui::ShowErrorMessage(e, this);
    }
}

void ResultsTab::Get_HeartResults() { loadDepartment(4); }
void ResultsTab::Get_PTResults() { loadDepartment(5); }
void ResultsTab::Get_NuclearResults() { loadDepartment(6); }
void ResultsTab::Get_PulmoResults() { loadDepartment(7); }
void ResultsTab::Get_NeuroResults() { loadDepartment(8); }
void ResultsTab::Get_WCResults() { loadDepartment(9); }
void ResultsTab::Get_MRIResults() { loadDepartment(10); }

bool ResultsTab::IsLabResultPrintedByStation(const QString &RequestNum)
{
    return m_laboratory->IsLabResultPrintedByStation(RequestNum);
}

// The query goes in as a callable, so loadList decides when it runs. The tabular maker is shared,
// hence the admission number is set before each Load_Results. An error in the list skips the
// tabular part, tabularLoaded included.
void ResultsTab::LoadLabResults()
{
    try {
        m_laboratory->loadList([this] {
            return resultsComponent().GetResults(components::ConnectionString(core::connection()), m_context.IdNum,
                                                 QStringLiteral("4"));
        });
        clsLaboratoryTabularFormat &tabular = LabTabularFormat();
        tabular.setAdmissionNumber(m_context.IdNum);
        tabular.Load_Results(m_laboratory->tabular(), core::connection());
        m_laboratory->tabularLoaded();
    } catch (const std::exception &e) {
        ui::ShowErrorMessage(e, this);
    }
}

} // namespace results
