/*
 * Builds the patient chart's window: a read-only header, a column of side buttons and eight tabs
 * whose pages are made when first wanted. openFor writes the two patient numbers into the header
 * and Form_Load starts the one-shot Timer1, whose tick runs Load_ChartPatient: it reads the
 * patient, makes it the session's current one, fills the header and hands the context to the pages
 * built so far. m_loaded keeps the result, from which ensurePage brings later pages up to date.
 * The numbers must stand in txtId and txtPno before a load. A tab chosen while Timer1 runs waits
 * in m_pendingPage.
 */
#include "ProcessState.h"
#include "frmFinal.h"

#include "AccountClosed.h"

#include "ClientCodes.h"
#include "Connection.h"
#include "ComponentFactory.h"
#include "ErrorBox.h"
#include "FlexGrid.h"
#include "ICDCodeSearch.h"
#include "clsOpenConnection.h"
#include "clsSOA.h"
#include "KeyFilter.h"
#include "MessageBox.h"
#include "ScreenRegistry.h"
#include "PatientLookups.h"
#include "ReportEngine.h"
#include "Session.h"
#include "SharedComponents.h"
#include "TabWidget.h"
#include "UserRights.h"
#include "ClinicalSummaryTab.h"
#include "PatientProfileTab.h"
#include "StationReportsList.h"
#include "frmSearch.h"
#include "modGlobals.h"
#include "modMouseWheel.h"
#include "NurseNotesTab.h"
#include "VitalSignsTab.h"
#include "ward_buttons.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>
#include <utility>

namespace chart {

namespace {

const QString notification = QStringLiteral("Notification");

// The tabs in order: caption, and the name of the page a higher subsystem fills (empty: the chart's own).
struct TabDesign
{
    const char *caption;
    QString content;
};
// The array is built at the first call, not at program start, and its order fixes the tab numbers
// that createPage, ensurePage and the rights checks test for.
const std::array<TabDesign, 8> &tabDesign()
{
    static const std::array<TabDesign, 8> tabs = {{
        {"&Send Requests", core::ChartContentRegistry::orders()},
        {"Nurses Activity Request", core::ChartContentRegistry::requestStatus()},
        {"&View  Results", core::ChartContentRegistry::results()},
        {"Vita&L Signs", {}},
        {"&Nurses Notes", {}},
        {"Patient Pro&File", {}},
        {"&Clinical Summary", {}},
        {"Schedule Operation", core::ChartContentRegistry::scheduleRequest()},
    }};
    return tabs;
}

// The position is the button's number, which cmdNextPatient_Click passes on to WardButtons, so the
// order must stay. resetToDesign writes these captions back because a load may have changed the
// one of button 6.
const char *const sideButtonCaptions[12] = {
    "&Height / Weight Entry", "&Pharmacy", "&Central Supply", "Change &Diet", "Discharge Patient / Room Transfer",
    "&Post Charges", "&Send Discharge Order", "CASH &Assessment Entry", "Reprint Lab Request Form",
    "Clinical Assessment", "Notification for Hemodialysis", "Cytology/Surgical Patho Exam",
};

// The tab-load flags that opening the chart for a patient sets: every list is read again for the new
// patient at its first view, so none of the last admission's stays in sight.
const char *const openingFlags[] = {"ReloadResultsTab",     "ReloadUltrasoundResults", "ReloadCTResults",
                                    "ReloadLabResults",     "ReloadHeartResults",      "ReloadPTResults",
                                    "ReloadNuclearResults", "ReloadPulmoResults",      "ReloadNeuroResults",
                                    "ReloadWCResults",      "ReloadMRIResults",        "ReloadClinicalSummary"};

// The Precautions button's blink, pale yellow to dark and back (Windows colours are blue-green-red).
const QColor blinkColours[12] = {
    QColor(0xFF, 0xFF, 0xC0), QColor(0xFF, 0xFF, 0x80), QColor(0xFF, 0xFF, 0x00), QColor(0xC0, 0xC0, 0x00),
    QColor(0x80, 0x80, 0x00), QColor(0x40, 0x40, 0x00), QColor(0x40, 0x40, 0x00), QColor(0x80, 0x80, 0x00),
    QColor(0xC0, 0xC0, 0x00), QColor(0xFF, 0xFF, 0x00), QColor(0xFF, 0xFF, 0x80), QColor(0xFF, 0xFF, 0xC0),
};

QLineEdit *headerBox(QWidget *parent, const char *name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    return box;
}

// A header date as the statement of account wants it: "mm/dd/yyyy" or "hh:mm:ss AM/PM".
QString headerDatePart(const QString &text, const QString &format)
{
    // The long form is tried first; a date alone counts as midnight, so "03/05/2024" gives
    // "12:00:00 AM" for the time format. Blank or unreadable text gives an empty string.
    const QString trimmed = text.trimmed();
    QDateTime t = QDateTime::fromString(trimmed, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    if (!t.isValid())
        t = QDateTime(QDate::fromString(trimmed, QStringLiteral("MM/dd/yyyy")), QTime(0, 0));
    return t.isValid() ? t.toString(format) : QString();
}

// The page of a tab that is not in this version.
QWidget *notAvailablePage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *layout = new QVBoxLayout(page);
    auto *text = new QLabel(core::ChartContentRegistry::notAvailableText(), page);
    text->setObjectName(QStringLiteral("lblNotAvailable"));
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
    return page;
}

} // namespace

// Signals are connected only after the tabs exist: adding the first tab makes it current and emits
// currentChanged, which must not reach tabSSTab1_Click yet. loadLookups comes last because its
// reset touches the buttons, timers and tabs.
frmFinal::frmFinal(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmFinal"));
    setWindowTitle(QStringLiteral("Clinical Procedures"));
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

frmFinal::~frmFinal()
{
    // The filter sits on the application, not on this widget, so it is taken off before the
    // members it works with are destroyed.
    qApp->removeEventFilter(this);
}

QString frmFinal::notAvailableText()
{
    return core::ScreenRegistry::notAvailableText();
}

void frmFinal::setPatientSearch(components::clsPatientSearch *search)
{
    m_patientSearch = search;
}

components::clsPatientSearch &frmFinal::patientSearch()
{
    // The search is borrowed, so whoever set it must keep it alive while the chart uses it. With
    // none set, the first call settles on the station's, and later calls return the same one until
    // setPatientSearch changes it.
    if (!m_patientSearch)
        m_patientSearch = &core::stationPatientSearch(m_ownPatientSearch);
    return *m_patientSearch;
}

void frmFinal::createControls()
{
    txtId = headerBox(this, "txtId");
    txtPno = headerBox(this, "txtPno");
    txtPatient = headerBox(this, "txtPatient");
    txtSex = headerBox(this, "txtSex");
    txtStatus = headerBox(this, "txtStatus");
    txtDob = headerBox(this, "txtDob");
    txtAge = headerBox(this, "txtAge");
    txtRoom = headerBox(this, "txtRoom");
    txtDateAdmitted = headerBox(this, "txtDateAdmitted");
    txtDateDischarged = headerBox(this, "txtDateDischarged");
    txtDiagnosis = headerBox(this, "txtDiagnosis");
    txtDoctor1 = headerBox(this, "txtDoctor1");
    txtDoctor2 = headerBox(this, "txtDoctor2");
    txtDoctor3 = headerBox(this, "txtDoctor3");
    txtAdiet = headerBox(this, "txtAdiet");
    txtBloodType = headerBox(this, "txtBloodType");
    txtHt = headerBox(this, "txtHt");
    txtWt = headerBox(this, "txtWt");
    txtAdmType = headerBox(this, "txtAdmType");
    txtPxAccount = headerBox(this, "txtPxAccount");
    ui::KeyFilter::install(txtPatient, ui::KeyOption::UpperCase);
    lblDateDischarged = new QLabel(QStringLiteral("DCR. Date"), this);
    for (int i = 0; i < 2; ++i) {
        lblPhilhealth[i] = new QLabel(this);
        lblPhilhealth[i]->setObjectName(QStringLiteral("lblPhilhealth%1").arg(i));
    }
    lblPhilhealth[0]->setText(QStringLiteral("PHIC TYPE "));

    for (int i = 0; i < 12; ++i) {
        cmdNextPatient[i] = new QPushButton(QString::fromLatin1(sideButtonCaptions[i]), this);
        cmdNextPatient[i]->setObjectName(QStringLiteral("cmdNextPatient%1").arg(i));
    }
    cmdPrecautions = new QPushButton(QStringLiteral("Precautions"), this);
    cmdPrecautions->setObjectName(QStringLiteral("cmdPrecautions"));
    cmdPrecautions->setAutoFillBackground(true);
    cmdExit = new QPushButton(QStringLiteral("&Back to Patient List"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));

    tabSSTab1 = new controls::TabWidget(this);
    tabSSTab1->setObjectName(QStringLiteral("tabSSTab1"));
    for (int tab = 0; tab < 8; ++tab) {
        // Each tab gets an empty holder at once, so the tab numbers hold from the start;
        // ensurePage later puts the real page into the holder's layout without adding or removing
        // tabs.
        m_holders[tab] = new QWidget(tabSSTab1);
        auto *holder = new QVBoxLayout(m_holders[tab]);
        holder->setContentsMargins(0, 0, 0, 0);
        tabSSTab1->addTab(m_holders[tab], QString::fromLatin1(tabDesign()[tab].caption));
    }
    pctMeter = new QFrame(this);
    pctMeter->setObjectName(QStringLiteral("pctMeter"));
    pctMeter->setFrameShape(QFrame::Box);
    ProgressBarMeter = new QProgressBar(pctMeter);
    ProgressBarMeter->setObjectName(QStringLiteral("ProgressBarMeter"));
    ProgressBarMeter->setRange(0, 100);
    lblMeter = new QLabel(QStringLiteral("Loading Patient Records"), pctMeter);
    lblMeter->setObjectName(QStringLiteral("lblMeter"));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // One millisecond and a single shot: the load runs from the event loop after openFor has
    // returned. While the timer is active, a load is still due, which tabSSTab1_Click and
    // patientInPlace rely on.
    Timer1->setInterval(1);
    Timer1->setSingleShot(true);
    tmrPrecautions = new QTimer(this);
    tmrPrecautions->setObjectName(QStringLiteral("tmrPrecautions"));
    // The precautions are asked for again once a minute.
    tmrPrecautions->setInterval(60000);
    tmrBlinkPrecautions = new QTimer(this);
    tmrBlinkPrecautions->setObjectName(QStringLiteral("tmrBlinkPrecautions"));
    // Twelve colours at 50 ms each make one full blink about 600 ms long.
    tmrBlinkPrecautions->setInterval(50);
}

// Makes the page of one tab from the registry when the tab names one there, else from the chart's
// own classes, and falls back to the notice page. m_pages[tab] stays null behind a notice, so
// users of the array test for null.
QWidget *frmFinal::createPage(int tab)
{
    const TabDesign &design = tabDesign()[tab];
    QWidget *parent = m_holders[tab];
    QWidget *content = nullptr;
    if (!design.content.isEmpty()) {
        m_pages[tab] = core::chartContents().create(design.content, parent);
        content = m_pages[tab];
        // The orders' page asks for the station reports again after a save; they may not be built yet.
        if (m_pages[tab]) {
            connect(m_pages[tab], &core::ChartPage::stationReportsStale, this, [this] {
                if (m_reportsList)
                    m_reportsList->loadList();
            });
            // Orders just sent must show among the requests. chartPage builds tab 1 if nobody has
            // opened it yet, unlike the report list above, which is skipped until it exists.
            connect(m_pages[tab], &core::ChartPage::requestsSent, this, [this] {
                if (core::ChartPage *requests = chartPage(1))
                    ui::attempt(this, [requests] { requests->reloadRequests(); });
            });
        }
    }
    if (tab == 3) {
        content = m_pages[tab] = new VitalSignsTab(parent);
        // The vital signs' list shares its double-click with the request lists: it reads them again.
        if (auto *readings = content->findChild<controls::FlexGrid *>(QStringLiteral("mshflexProcessed3")))
            connect(readings, &QAbstractItemView::doubleClicked, this, [this] {
                if (core::ChartPage *requests = chartPage(1))
                    ui::attempt(this, [requests] { requests->reloadRequests(); });
            });
    }
    if (tab == 4)
        content = m_pages[tab] = new NurseNotesTab(parent);
    if (tab == 5 && !content) {
        m_profileTab = new PatientProfileTab(parent);
        content = m_pages[5] = m_profileTab;
        // A saved profile may change what the header shows, so the whole patient is read again
        // instead of patching single boxes.
        connect(m_profileTab, &PatientProfileTab::profileSaved, this, [this] { Load_ChartPatient(); });
    }
    if (tab == 6 && !content)
        content = m_pages[6] = new ClinicalSummaryTab([this]() -> components::clsPatientSearch & { return patientSearch(); }, parent);
    if (!content)
        content = notAvailablePage(parent);
    content->setObjectName(QStringLiteral("tabPage%1").arg(tab));
    if (tab == 1) {
        // The request status is the orders' page; the station reports are the chart's own, laid out
        // among the page's lists when the page takes them, else below it.
        auto *holder = new QWidget(parent);
        holder->setObjectName(QStringLiteral("tabPage1Reports"));
        auto *column = new QVBoxLayout(holder);
        column->addWidget(content, 1);
        // The list asks for the context through this function, so it gets the header as it stands
        // at that moment, not as it was when the list was built.
        m_reportsList = new StationReportsList([this] { return chartContext(); }, holder);
        if (!m_pages[1] || !m_pages[1]->placeStationReports(m_reportsList))
            column->addWidget(m_reportsList, 1);
        content = holder;
    }
    return content;
}

// Builds a tab's page at most once and then replays the calls it missed: chartOpened,
// patientLoaded and, for the orders, the gate. A number outside 0 to 7 does nothing. Pages outlive
// a change of patient, as resetToDesign leaves m_built alone.
void frmFinal::ensurePage(int tab)
{
    if (tab < 0 || tab >= 8 || m_built[tab])
        return;
    // Set before the page is made, so a call that comes back here during the building returns at
    // once instead of making a second page.
    m_built[tab] = true;
    QWidget *content = createPage(tab);
    m_holders[tab]->layout()->addWidget(content);
    // Qt leaves a child hidden when it is created under a parent that is already visible.
    content->show();
    // What the page would have been told since the chart opened, in the same order.
    core::ChartPage *p = m_pages[tab];
    if (m_opened) {
        if (p)
            p->chartOpened();
        if (tab == 1)
            m_reportsList->loadList();
    }
    // showHeader skips the profile tab while it does not exist, so its texts are handed over here.
    // m_profileTab is set at this point because tab 5 has no registry name and createPage then
    // makes the chart's own page.
    if (tab == 5)
        m_profileTab->showAdmission(m_loaded.header.txtChiefComplaints, m_loaded.header.txtADMDiagnosis,
                                    m_loaded.header.txtMannerOfAdmission, m_loaded.header.txtImpression);
    // Disabled tabs mean that a load is still under way or has failed; a running load tells the
    // pages itself, so the context is given here only when the patient is completely in place.
    if (p && m_loaded.found && tabSSTab1->isEnabled()) {
        p->patientLoaded(chartContext(), *ProgressBarMeter);
        // The gate was worked out while there was no orders' page to take it, so the kept copy is
        // applied now.
        if (tab == 0)
            p->applyOrderGate(m_gate.orders);
    }
}

void frmFinal::buildLayout()
{
    auto *header = new QGroupBox(this);
    auto *grid = new QGridLayout(header);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(2);
    // A field takes two grid columns, 2n for the label and 2n + 1 for the box: column 2 means grid
    // columns 4 and 5. A span of 3 lets the box run over the next pair, so Patient Name at column
    // 0 fills grid columns 1 to 3 and the next free column is 2.
    const auto field = [&](int row, int column, const char *label, QWidget *box, int span = 1) {
        grid->addWidget(new QLabel(QString::fromLatin1(label), header), row, column * 2);
        grid->addWidget(box, row, column * 2 + 1, 1, span);
    };
    field(0, 0, "Admission#", txtId);
    field(0, 1, "Hospital#", txtPno);
    field(0, 2, "Room #", txtRoom);
    field(0, 3, "ADM. Date", txtDateAdmitted);
    field(1, 0, "Patient Name", txtPatient, 3);
    field(1, 2, "Sex", txtSex);
    field(1, 3, "Age", txtAge);
    field(2, 0, "Birthdate", txtDob);
    field(2, 1, "Status", txtStatus);
    field(2, 2, "B.T.", txtBloodType);
    field(2, 3, "Diet", txtAdiet);
    field(3, 0, "Adm. Diagnosis", txtDiagnosis, 3);
    field(3, 2, "Ht. (cm)", txtHt);
    field(3, 3, "Wt. (kg)", txtWt);
    field(4, 0, "Admitting Dr.:", txtDoctor1);
    field(4, 1, "Attending Dr1:", txtDoctor2);
    field(4, 2, "Attending Dr2:", txtDoctor3, 3);
    field(5, 0, "Adm. Type", txtAdmType);
    field(5, 1, "Patient Account", txtPxAccount, 3);
    auto *phic = new QHBoxLayout;
    QFont banner = lblPhilhealth[1]->font();
    banner.setBold(true);
    for (QLabel *label : lblPhilhealth) {
        label->setFont(banner);
        phic->addWidget(label);
    }
    phic->addStretch();
    grid->addLayout(phic, 5, 6, 1, 2);
    // The discharge date is kept for the screens that read it, not shown.
    grid->addWidget(lblDateDischarged, 6, 0);
    grid->addWidget(txtDateDischarged, 6, 1);
    lblDateDischarged->hide();
    txtDateDischarged->hide();

    auto *side = new QVBoxLayout;
    // The order on screen differs from the numbering: 9 stands above Precautions, while 8, 10 and
    // 11 come after it and start hidden. The handlers go by number, so moving a button here
    // changes nothing else.
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 9})
        side->addWidget(cmdNextPatient[i]);
    side->addWidget(cmdPrecautions);
    for (int i : {8, 10, 11})
        side->addWidget(cmdNextPatient[i]);
    // Right under the side buttons: the screen's lower right corner is where the desktop assistant stands.
    side->addSpacing(12);
    side->addWidget(cmdExit);
    side->addStretch();

    auto *meter = new QVBoxLayout(pctMeter);
    meter->addWidget(lblMeter);
    meter->addWidget(ProgressBarMeter);

    auto *body = new QVBoxLayout;
    body->addWidget(header);
    body->addWidget(pctMeter);
    body->addWidget(tabSSTab1, 1);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(body, 1);
    layout->addLayout(side);
}

void frmFinal::connectSignals()
{
    connect(Timer1, &QTimer::timeout, this, &frmFinal::Timer1_Timer);
    connect(tmrPrecautions, &QTimer::timeout, this, &frmFinal::tmrPrecautions_Timer);
    connect(tmrBlinkPrecautions, &QTimer::timeout, this, &frmFinal::tmrBlinkPrecautions_Timer);
    connect(tabSSTab1, &QTabWidget::currentChanged, this, &frmFinal::tabSSTab1_Click);
    connect(cmdPrecautions, &QPushButton::clicked, this, &frmFinal::cmdPrecautions_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmFinal::cmdExit_Click);
    for (int i = 0; i < 12; ++i)
        connect(cmdNextPatient[i], &QPushButton::clicked, this, [this, i] { cmdNextPatient_Click(i); });
}

void frmFinal::loadLookups()
{
    // The chart sees every key before its controls do, so the function keys work from any field.
    qApp->installEventFilter(this);
    resetToDesign();
}

// Brings the window back to its state without a patient, keeping the pages already built. txtId
// and txtPno are not among the boxes showHeader clears, so openFor has to write the new numbers
// right after this call.
void frmFinal::resetToDesign()
{
    Timer1->stop();
    tmrPrecautions->stop();
    tmrBlinkPrecautions->stop();
    m_blinkStep = 0;
    // A tab left waiting by an opening that never finished must not be chosen for the next
    // patient.
    m_pendingPage = -1;
    cmdPrecautions->setPalette(QPalette());
    cmdPrecautions->hide();
    for (int i = 0; i < 12; ++i) {
        cmdNextPatient[i]->setText(QString::fromLatin1(sideButtonCaptions[i]));
        // Button 4 comes back in Form_Load and buttons 8, 10 and 11 in afterLoad, each for one
        // client; button 3 is enabled in Form_Activate once an inpatient is loaded.
        cmdNextPatient[i]->setVisible(i != 4 && i != 8 && i != 10 && i != 11);
        cmdNextPatient[i]->setEnabled(i != 3 && i != 4);
    }
    showHeader(ChartHeader());
    m_loaded = ChartPatient();
    m_gate = DepartmentGate();
    m_reloadFlags.clear();
    pctMeter->hide();
    tabSSTab1->setEnabled(false);
    // Blocks currentChanged to the end of the function; otherwise going back to the first tab
    // would run tabSSTab1_Click and build or choose a page with no patient there.
    const QSignalBlocker quiet(tabSSTab1);
    tabSSTab1->setCurrentIndex(0);
}

// Opens the chart for the patient named in the properties. When both numbers match the ones shown,
// nothing is read again: only the reload flags are taken over and the tab is changed. Otherwise
// the window is reset first and a new load is started.
void frmFinal::openFor(const core::ScreenProperties &properties)
{
    const QString hospNum = properties.value(QStringLiteral("txtPno")).toString();
    const QString idNum = properties.value(QStringLiteral("txtId")).toString();
    const bool anotherPatient = !m_opened || idNum != txtId->text() || hospNum != txtPno->text();
    if (anotherPatient) {
        // Nothing of the patient shown before may stay under the new numbers.
        resetToDesign();
        txtPno->setText(hospNum);
        txtId->setText(idNum);
        m_patientType = properties.value(QStringLiteral("PatientType")).toInt();
    }
    // Only keys that begin with "Reload" are taken. This comes after the reset, which empties the
    // flags, and before Form_Load, which sets the opening ones: a "ReloadLabResults" of false
    // passed for a new patient therefore ends as true.
    for (auto it = properties.constBegin(); it != properties.constEnd(); ++it)
        if (it.key().startsWith(u"Reload"))
            m_reloadFlags.insert(it.key(), it.value().toBool());
    if (anotherPatient) {
        // What an opening before this one read stays with it.
        m_openingReads.reset();
        // These kept reads last beyond this call: Timer1_Timer takes them over, so what Form_Load
        // reads can serve the first load too. Without a connection none are kept.
        if (db::Connection *c = core::session().connection)
            m_openingReads = std::make_unique<db::RepeatedReads>(*c);
        Form_Load();
        m_opened = true;
    }
    // A missing property converts to 0, the first tab.
    const int tab = properties.value(QStringLiteral("tabSSTab1")).toInt();
    if (tab != tabSSTab1->currentIndex())
        tabSSTab1->setCurrentIndex(tab);
    // Needed when the wanted tab is already the current one: no currentChanged comes then, and the
    // page would not be built. After a real change the call finds the page built and returns.
    ensurePage(tabSSTab1->currentIndex());
}

void frmFinal::Form_Load()
{
    for (core::ChartPage *p : m_pages)
        if (p)
            p->chartOpened();
    if (m_reportsList)
        m_reportsList->loadList();
    // Started before openFor switches the tab, so tabSSTab1_Click finds the timer active and puts
    // the page off until the patient is read.
    Timer1->start();
    for (const char *flag : openingFlags)
        m_reloadFlags.insert(QString::fromLatin1(flag), true);
    const core::clsSettings &settings = core::session().SystemSettings;
    m_caseRateMode = settings.CaseRateMode();
    try {
        const QString id = txtId->text();
        const QString package =
            core::GetPatientPackage(id, core::IsOutpatientId(id.trimmed()) ? QStringLiteral("O") : QStringLiteral("I"))
                .trimmed();
        // Kept because every load starts the window title from this text again; adding to the
        // title already shown would pile up what earlier loads put there.
        m_captionBase = package.isEmpty() ? QStringLiteral("Clinical Procedure") : QStringLiteral("Package Type : ") + package;
        setWindowTitle(m_captionBase);
        MouseWheelSetup();
    } catch (const std::exception &e) {
        core::ShowErrorMessage(e, this);
    }
    cmdNextPatient[6]->setEnabled(!settings.DisableDcrOrder());
    if (m_caseRateMode)
        cmdNextPatient[6]->setText(QStringLiteral("ICD/RVS"));
    if (core::ClientCodes::IsClient(core::ClientCodes::KELV)) {
        cmdNextPatient[4]->show();
        cmdNextPatient[4]->setEnabled(true);
    }
}

void frmFinal::Form_Activate()
{
    for (core::ChartPage *p : m_pages)
        if (p)
            p->chartActivated();
    // Checked at each activation, so a changed setting takes effect when the user comes back to
    // the window. For an outpatient, or with no patient loaded, the button is left as it is.
    if (m_loaded.found && !m_loaded.outpatient)
        cmdNextPatient[3]->setEnabled(core::session().SystemSettings.EnableChangeDiet());
}

void frmFinal::RoomTransferred(const QString &room)
{
    // The new room shows at once, and chartContext already reports it; the reload then brings the
    // rest of the record into line.
    txtRoom->setText(room);
    Timer1->start();
}

// Runs at the timer's tick and also directly from patientInPlace, which is why it stops the timer:
// the tick still due would load the patient a second time.
void frmFinal::Timer1_Timer()
{
    Timer1->stop();
    // Moved into a local so the opening's reads are dropped on every way out, the early return
    // included. A later F5 thus does not get answers from the opening.
    const std::unique_ptr<db::RepeatedReads> openingReads = std::move(m_openingReads);
    if (!Load_ChartPatient())
        return;
    // Taken and cleared in one step, so the page is chosen once. After a failed load the number
    // stays for the next load that succeeds. The page is chosen only if its tab is still the
    // current one.
    const int pending = std::exchange(m_pendingPage, -1);
    if (pending >= 0 && pending == tabSSTab1->currentIndex())
        if (core::ChartPage *p = page(pending))
            p->pageChosen(m_reloadFlags);
    afterLoad();
}

void frmFinal::afterLoad()
{
    if (core::ClientCodes::IsClient(core::ClientCodes::JOLRE))
        tabSSTab1->setCurrentIndex(1);
    if (core::session().NursingSettings.ShowPrecautions) {
        cmdPrecautions->show();
        tmrPrecautions->start();
        // Asked right away, since the timer's own first tick comes only after a minute.
        tmrPrecautions_Timer();
    }
    if (core::ClientCodes::IsClient(core::ClientCodes::ZOVA))
        for (int i : {8, 10, 11})
            cmdNextPatient[i]->show();
}

// Reads the patient whose numbers stand in the header and puts it in place in the window, the
// session and the built pages. False means none was found or a read failed; the message has been
// shown, the header is empty and the tabs stay disabled.
bool frmFinal::Load_ChartPatient()
{
    std::optional<db::RepeatedReads> reads;
    if (db::Connection *c = core::session().connection)
        reads.emplace(*c);
    // A copy, so the handler below can put the session's patient back if a later step throws.
    const core::PatientContext before = core::session().CurrentPatient;
    tabSSTab1->setEnabled(false);
    try {
        // The current patient is refined only when it is the chart's; another one (the list moved on,
        // or the chart was reopened) gives way to a record of the chart's own patient.
        core::PatientContext base = before;
        if (before.IdNum.trimmed().compare(txtId->text().trimmed(), Qt::CaseInsensitive) != 0) {
            base = core::PatientContext();
            base.HospNum = txtPno->text();
            base.IdNum = txtId->text();
            base.InOut = core::IsOutpatientId(base.IdNum.trimmed()) ? QStringLiteral("O") : QStringLiteral("I");
        }
        ChartPatient loaded = readChartPatient(patientSearch(), txtId->text(), txtPno->text(), base);
        if (!loaded.found) {
            showHeader(ChartHeader());
            m_loaded = ChartPatient();
            ui::showMessage(this, QStringLiteral("No records found."), notification, ui::Icon::Information);
            return false;
        }
        // Set before the special status is read, and only once a record was found: with no record
        // the session keeps the patient it had.
        core::session().CurrentPatient = loaded.patient;
        // Both parts start from the base caption; the text part becomes the window title once the
        // special status has been read.
        core::ChartCaption caption{m_captionBase, m_captionBase};
        core::LoadPatientSpecialStatus(txtId->text(), caption);
        // From here on the record is in m_loaded; the local has been moved from and must not be
        // read again.
        m_loaded = std::move(loaded);
        // The visit's status comes with its record; the case-rate caption stands over it.
        if (m_loaded.openVisit && !m_caseRateMode)
            cmdNextPatient[6]->setText(QStringLiteral("Result Entry (Discharge Entry)"));
        showHeader(m_loaded.header);
        setWindowTitle(caption.text);
    } catch (const std::exception &e) {
        // A patient is shown whole or not at all.
        core::session().CurrentPatient = before;
        showHeader(ChartHeader());
        m_loaded = ChartPatient();
        core::ShowErrorMessage(e, this);
        return false;
    }

    pctMeter->show();
    lblMeter->setEnabled(true);
    lblMeter->show();
    ProgressBarMeter->setValue(0);
    const core::ChartContext context = chartContext();
    // Tabs not opened yet are null here and get the same call from ensurePage when they are built.
    for (core::ChartPage *p : m_pages)
        if (p)
            p->patientLoaded(context, *ProgressBarMeter);
    pctMeter->hide();
    // Applied after the pages have their patient, the same order ensurePage keeps for a page built
    // later.
    Apply_CashBasisFlags(m_loaded.gate);
    // Enabled last, because isReady and ensurePage take enabled tabs as the sign that the load is
    // complete.
    tabSSTab1->setEnabled(true);
    return true;
}

// Fills the boxes from one header record; an empty ChartHeader clears them. The two patient
// numbers are left out on purpose of the table, as they are the key for the next load and must
// survive a failed one.
void frmFinal::showHeader(const ChartHeader &h)
{
    const std::pair<QLineEdit *, const QString *> boxes[] = {
        {txtPatient, &h.txtPatient},       {txtSex, &h.txtSex},
        {txtStatus, &h.txtStatus},         {txtDob, &h.txtDob},
        {txtAge, &h.txtAge},               {txtRoom, &h.txtRoom},
        {txtDateAdmitted, &h.txtDateAdmitted}, {txtDateDischarged, &h.txtDateDischarged},
        {txtDiagnosis, &h.txtDiagnosis},   {txtDoctor1, &h.txtDoctor1},
        {txtDoctor2, &h.txtDoctor2},       {txtDoctor3, &h.txtDoctor3},
        {txtAdiet, &h.txtAdiet},           {txtBloodType, &h.txtBloodType},
        {txtHt, &h.txtHt},                 {txtWt, &h.txtWt},
        {txtAdmType, &h.txtAdmType},       {txtPxAccount, &h.txtPxAccount},
    };
    for (const auto &[box, text] : boxes)
        if (box)
            box->setText(*text);
    if (m_profileTab)
        m_profileTab->showAdmission(h.txtChiefComplaints, h.txtADMDiagnosis, h.txtMannerOfAdmission, h.txtImpression);
    lblPhilhealth[1]->setText(h.phicBanner);
}

// Opens or closes the buttons and the orders' page by what the patient's departments allow. The
// gate is kept, since the orders' page may not exist yet.
void frmFinal::Apply_CashBasisFlags(const DepartmentGate &gate)
{
    m_gate = gate;
    cmdNextPatient[1]->setEnabled(gate.pharmacy);
    cmdNextPatient[2]->setEnabled(gate.centralSupply);
    cmdNextPatient[9]->setEnabled(gate.clinicalAssessment);
    if (core::ChartPage *orders = m_pages[0])
        orders->applyOrderGate(gate.orders);
}

core::ChartContext frmFinal::chartContext() const
{
    core::ChartContext c;
    c.IdNum = txtId->text();
    c.HospNum = txtPno->text();
    // Worked out from the admission number, not from the loaded record, so it is right even before
    // the patient has been read.
    c.InOut = core::IsOutpatientId(c.IdNum.trimmed()) ? QStringLiteral("O") : QStringLiteral("I");
    c.PatientType = m_patientType;
    c.PatientName = txtPatient->text();
    c.Sex = txtSex->text();
    c.Age = txtAge->text();
    c.Room = txtRoom->text();
    c.DateAdmitted = txtDateAdmitted->text();
    c.AdmittingDoctor = txtDoctor1->text();
    c.AttendingDoctor = txtDoctor2->text();
    c.AttendingDoctorCode = m_loaded.patient.AttendingDoctorCode;
    c.Membership = m_loaded.patient.Membership;
    c.AccountHolder = m_loaded.patient.AccountHolder;
    c.ADMType = m_loaded.patient.ADMType;
    c.RoomClassID = m_loaded.patient.RoomClassID;
    c.CivilStatus = txtStatus->text();
    c.BloodType = txtBloodType->text();
    c.Address = m_loaded.patient.ChartAddress;
    c.ADMDiagnosis = m_loaded.header.txtADMDiagnosis;
    return c;
}

bool frmFinal::isReady() const
{
    return m_loaded.found && tabSSTab1->isEnabled();
}

// Builds the page if need be, where page only looks it up. Both give null for a number out of
// range and for a tab that shows the notice, so callers test the result.
core::ChartPage *frmFinal::chartPage(int tab)
{
    ensurePage(tab);
    return page(tab);
}

core::ChartPage *frmFinal::page(int tab) const
{
    return tab >= 0 && tab < 8 ? m_pages[tab] : nullptr;
}

// True means that the right is missing and the user has been told, so callers only have to stop.
bool frmFinal::refusedWithoutRight(const QString &right, const QString &refusal)
{
    if (core::HasRight(right))
        return false;
    ui::showMessage(this, refusal, notification, ui::Icon::Information);
    return true;
}

void frmFinal::tabSSTab1_Click(int tab)
{
    // A tab chosen reads each record once, whichever of its pieces asks for it.
    std::optional<db::RepeatedReads> reads;
    if (db::Connection *c = core::session().connection)
        reads.emplace(*c);
    try {
        if (tab == 2 && refusedWithoutRight(QStringLiteral("10"),
                                            QStringLiteral("Sorry, you don't have access right to View Results."))) {
            // This emits currentChanged, so the method runs once more for tab 0 before it comes
            // back here; the return keeps the refused tab from being built.
            tabSSTab1->setCurrentIndex(0);
            return;
        }
        if (tab == 5
            && refusedWithoutRight(QStringLiteral("11"),
                                   QStringLiteral("Sorry, you don't have access right to Update Patient Profile."))) {
            tabSSTab1->setCurrentIndex(0);
            return;
        }
    } catch (const std::exception &e) {
        core::ShowErrorMessage(e, this);
        // When the right cannot be read, the tab is treated as refused.
        tabSSTab1->setCurrentIndex(0);
        return;
    }
    ensurePage(tab);
    // The opener chooses the tab before the patient is loaded: the page waits for the patient, so it
    // never shows the one the chart held before.
    if (Timer1->isActive()) {
        // Only the latest choice is kept: picking tab 3 and then tab 4 before the load leaves 4.
        // Timer1_Timer passes it on.
        m_pendingPage = tab;
        return;
    }
    if (core::ChartPage *p = page(tab))
        p->pageChosen(m_reloadFlags);
}

bool frmFinal::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return QWidget::event(event);
}

bool frmFinal::eventFilter(QObject *watched, QEvent *event)
{
    // No key returned means the event is not the chart's to handle, and it goes on as usual.
    QKeyEvent *key = ui::keyPressWithin(*this, watched, event);
    if (!key)
        return QWidget::eventFilter(watched, event);
    // Swallowed for the whole chart, so an apostrophe cannot be typed into a field of any page.
    if (ui::isApostrophe(*key))
        return true;
    return Form_KeyDown(key->key());
}

// True means the key was taken and goes no further; keys without a case return false and reach the
// field. A failing action also counts as taken, after its message.
bool frmFinal::Form_KeyDown(int key)
{
    try {
        switch (key) {
        case Qt::Key_F5:
            // Starting an active timer only restarts it, so quick repeated presses end in one
            // load.
            Timer1->start();
            return true;
        case Qt::Key_F6:
            // The patient is checked first, so the refusal over the missing right appears only
            // when there is a patient to act on.
            if (patientInPlace() && !refusedWithoutRight(QStringLiteral("1"),
                                     QStringLiteral("Sorry, you don't have access right to request medicines.")))
                WardButtons(*this).Open_PharmacyEntry();
            return true;
        case Qt::Key_F7:
            if (patientInPlace() && !refusedWithoutRight(QStringLiteral("1"),
                                     QStringLiteral("Sorry, you don't have access right to request from Central Supplies.")))
                WardButtons(*this).CSR();
            return true;
        case Qt::Key_F10: {
            components::ICDCodeSearch *icd = core::sharedComponents().IcdSearch.get();
            // Declared outside the branch because icd may point into it until ValidateICDCode has
            // returned. The station's shared search is preferred and is used with the connection
            // it already has.
            std::unique_ptr<components::ICDCodeSearch> own;
            if (!icd) {
                own = components::CreateComponentAs<components::ICDCodeSearch>(QStringLiteral("Mornavel.ICDCodeSearch"));
                if (!own) {
                    components::ShowCannotCreate(QStringLiteral("Mornavel.ICDCodeSearch"), this);
                    return true;
                }
                own->setActiveConnection(&core::connection());
                icd = own.get();
            }
            icd->ValidateICDCode();
            return true;
        }
        case Qt::Key_F11:
            if (!patientInPlace() || refusedWithoutRight(QStringLiteral("19"),
                                    QStringLiteral("Sorry, you don't have access right to View Statement Of Account.")))
                return true;
            if (core::ClientCodes::IsClient(core::ClientCodes::ZOVA))
                StatementOfAccountComponent();
            else
                StatementOfAccount();
            return true;
        default:
            return false;
        }
    } catch (const std::exception &e) {
        core::ShowErrorMessage(e, this);
        return true;
    }
}

void frmFinal::StatementOfAccount()
{
    // The chart's own patient, read now: the component's patient may have been loaded elsewhere since.
    components::clsPatient &master = patientSearch().PatientMaster();
    master.LoadPatient(txtPno->text());
    const QString account = master.Account.AccountNumber.trimmed();
    // The list carries no names, so each value is known by its place: the two empty strings must
    // stay to keep the later ones in position. An account number equal to the hospital number
    // means the patient pays, shown as "PERSONAL"; otherwise the company's name is used.
    const QVariantList values = {
        txtId->text(),
        core::session().HospitalInfo.Address1,
        txtPatient->text(),
        master.Address.CompleteAddress.trimmed(),
        account,
        account == txtPno->text().trimmed() ? QStringLiteral("PERSONAL") : master.Account.Company.trimmed(),
        txtPno->text(),
        headerDatePart(txtDateAdmitted->text(), QStringLiteral("MM/dd/yyyy")),
        headerDatePart(txtDateDischarged->text(), QStringLiteral("MM/dd/yyyy")),
        txtRoom->text(),
        m_loaded.patient.RoomRate,
        headerDatePart(txtDateAdmitted->text(), QStringLiteral("hh:mm:ss AP")),
        headerDatePart(txtDateDischarged->text(), QStringLiteral("hh:mm:ss AP")),
        QString(),
        QString(),
        core::session().CurrentUser.EmployeeName,
        txtDoctor2->text(),
    };
    reports::LoadReport(QStringLiteral("\\Reports\\StatementOfAccountPatientsLedgerByDepartment.RPT"), values);
    // The two subreports take the same admission number as the main report and are filled before
    // it is shown.
    reports::LoadSubreport(QStringLiteral("HospitalBill"), {txtId->text()});
    reports::LoadSubreport(QStringLiteral("MedicalFee"), {txtId->text()});
    reports::ShowReport(reports::GroupTree::Hidden, QStringLiteral("Statement Of Accounts"), reports::Output::Viewer);
}

void frmFinal::StatementOfAccountComponent()
{
    std::unique_ptr<components::Component> opener = CreateChartComponent(QStringLiteral("Brendax.clsOpenConnection"));
    if (!opener)
        return;
    std::unique_ptr<components::Component> statement = CreateChartComponent(QStringLiteral("Brendax.clsSOA"));
    if (!statement)
        return;
    // Both pointers only borrow from the owners above, which must live to the end of the function.
    // A component of another type casts to null and is handled like a refused connection.
    auto *connection = qobject_cast<components::clsOpenConnection *>(opener.get());
    auto *soa = qobject_cast<components::clsSOA *>(statement.get());
    // The component works on the station's own connection: no password is handed to it.
    if (!connection || !soa || !connection->EstablishedConnection(core::connection())) {
        ui::showMessage(this, QStringLiteral("Unable to initialize Brendax.Dll"), notification, ui::Icon::Critical);
        return;
    }
    // The numbers and the user are set before the call that shows the statement.
    soa->AdmissionNumber = txtId->text();
    soa->HospitalNumber = txtPno->text();
    soa->UserID = core::session().CurrentUser.EmployeeCode;
    soa->UserName = core::session().CurrentUser.EmployeeName;
    if (!soa->ShowSOA(txtId->text(), this))
        core::showNotAvailable(this);
}

// Null means the component could not be made: the user has been told and the chart is about to
// close, so callers must return without doing more.
std::unique_ptr<components::Component> frmFinal::CreateChartComponent(const QString &progId)
{
    std::unique_ptr<components::Component> component = components::CreateComponent(progId);
    if (!component) {
        // The delayed close is tied to this window, so it is dropped if the chart is destroyed
        // first. Inside an MDI frame the frame is closed, because closing only the chart would
        // leave it empty.
        components::ShowCannotCreate(progId, this);
        // The chart goes once the key's handling is over.
        QTimer::singleShot(0, this, [this] {
            if (QWidget *frame = parentWidget(); frame && frame->inherits("QMdiSubWindow"))
                frame->close();
            else
                close();
        });
    }
    return component;
}

// Starts the blinking while the admission has precautions, else stops it and clears the last blink
// colour, which would otherwise stay on the button.
void frmFinal::tmrPrecautions_Timer()
{
    if (!core::GetPrecautions(txtId->text()).trimmed().isEmpty()) {
        tmrBlinkPrecautions->start();
        return;
    }
    tmrBlinkPrecautions->stop();
    cmdPrecautions->setPalette(QPalette());
}

void frmFinal::tmrBlinkPrecautions_Timer()
{
    QPalette p = cmdPrecautions->palette();
    p.setColor(QPalette::Button, blinkColours[m_blinkStep]);
    cmdPrecautions->setPalette(p);
    // After 11 comes 0 again; both are the same pale yellow, so the round closes without a jump.
    m_blinkStep = (m_blinkStep + 1) % 12;
}

void frmFinal::cmdPrecautions_Click()
{
    core::screens().open(QStringLiteral("frmPrecautions"), this, {{QStringLiteral("IdNum"), txtId->text()}});
    // Asked again as soon as the screen's open call returns, not at the next minute's tick.
    tmrPrecautions_Timer();
}

void frmFinal::cmdNextPatient_Click(int index)
{
    if (patientInPlace())
        WardButtons(*this).cmdNextPatient_Click(index);
}

// Makes sure a patient is loaded before a button or key acts. If a load is still due, or the last
// one found nobody, it is run now instead of waiting for the timer, so a click right after opening
// does not work on an empty chart.
bool frmFinal::patientInPlace()
{
    if (Timer1->isActive() || !m_loaded.found)
        Timer1_Timer();
    return m_loaded.found;
}

void frmFinal::cmdExit_Click()
{
    if (core::ChartPage *orders = m_pages[0]; orders && orders->hasUnsentOrders()) {
        // The message screen answers through this session flag, so it is cleared first; a Yes from
        // an earlier question would otherwise send the orders.
        core::session().MessageConfirmed = false;
        core::screens().open(QStringLiteral("frmMessage"), this);
        if (core::session().MessageConfirmed) {
            // The orders' tab is brought to the front before sending. The question about going
            // back follows in either case, so the user can still stay.
            tabSSTab1->setCurrentIndex(0);
            orders->sendOrders();
        }
    }
    if (ui::showMessage(this, QStringLiteral("Go back to patient list?"), QStringLiteral("Confirmation"),
                        ui::Icon::Question, QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // Asked before the close, while the chart still sits in the main window; the patient list is
    // looked up from it afterwards.
    QWidget *mainWindow = window();
    if (QWidget *frame = parentWidget(); frame && frame->inherits("QMdiSubWindow"))
        frame->close();
    else
        close();
    if (auto *list = mainWindow ? mainWindow->findChild<shell::frmSearch *>() : nullptr) {
        for (int i = 0; i < 3; ++i)
            if (auto *link = list->findChild<QLabel *>(QStringLiteral("lblProcedures%1").arg(i)))
                link->setEnabled(false);
        list->grid().setFocus();
    }
}

void frmFinal::closeEvent(QCloseEvent *event)
{
    // A closed window may live on as an object, so its repeating timers are stopped here and not
    // left to the destructor. The wheel hook set in Form_Load is released as well.
    tmrPrecautions->stop();
    tmrBlinkPrecautions->stop();
    MousewheelUnload();
    QWidget::closeEvent(event);
}

void frmFinal::MouseWheel(int mouseKeys, int rotation, int xpos, int ypos)
{
    controls::MouseWheel(this, mouseKeys, rotation, xpos, ypos);
}

void frmFinal::MouseWheelSetup()
{
    controls::HookMouseWheel(this);
}

void frmFinal::MousewheelUnload()
{
    controls::UnhookMouseWheel(this);
}

} // namespace chart
