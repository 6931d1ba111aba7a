#include "mdiORMenu.h"

#include "AgentCharacter.h"
#include "AlertColours.h"
#include "ChargeLookups.h"
#include "ComponentFactory.h"
#include "Connection.h"
#include "ErrorBox.h"
#include "HospitalConfiguration.h"
#include "InitialisationChain.h"
#include "MenuCommands.h"
#include "MenuVisibility.h"
#include "MessageBox.h"
#include "ReportCommand.h"
#include "ReportEngine.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "ProcessState.h"
#include "SharedComponents.h"
#include "SoundPlayer.h"
#include "StationLog.h"
#include "ScreenRights.h"
#include "UserRights.h"
#include "frmSplash.h"
#include "frmTransaction_UserValidation.h"
#include "modGlobals.h"
#include "poll_queries.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QLockFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <algorithm>
#include <initializer_list>

namespace shell {

namespace {

const QString Notification = QStringLiteral("Notification");
const QString Warning = QStringLiteral("Warning");
const QString DischargeNoticeText = QStringLiteral("You have discharge notice.");

// The MDI area that draws the background picture over its whole face.
class PictureArea : public QMdiArea
{
public:
    explicit PictureArea(QWidget *parent) : QMdiArea(parent) {}
    void setPicture(const QPixmap &picture)
    {
        m_picture = picture;
        viewport()->update();
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        if (m_picture.isNull()) {
            QMdiArea::paintEvent(event);
            return;
        }
        QPainter p(viewport());
        p.drawPixmap(viewport()->rect(), m_picture);
    }

private:
    QPixmap m_picture;
};

// Keeps a widget at the right end of a toolbar, in room that the toolbar's buttons leave free for it.
class RightEndOfToolbar : public QObject
{
public:
    RightEndOfToolbar(QToolBar *toolbar, QWidget *widget) : QObject(toolbar), m_toolbar(toolbar), m_widget(widget)
    {
        toolbar->installEventFilter(this);
        widget->installEventFilter(this);
        place();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize || (watched == m_widget && event->type() == QEvent::LayoutRequest))
            place();
        return false;
    }

private:
    void place()
    {
        const QSize size = m_widget->sizeHint();
        if (m_toolbar->contentsMargins().right() != size.width())
            m_toolbar->setContentsMargins(0, 0, size.width(), 0);
        m_widget->setGeometry(m_toolbar->width() - size.width(), (m_toolbar->height() - size.height()) / 2,
                              size.width(), size.height());
    }

    QToolBar *m_toolbar;
    QWidget *m_widget;
};

// The departments the station may charge, in the order the database gives them, each as its revenue
// code and name (the list view's item text and first sub-item).
QVariantList chargingDepartments(db::Connection &c, const QString &stationCode)
{
    QVariantList departments;
    db::ResultSet rows = c.call(QStringLiteral("STATION..sp_OR_ChargingCodes"), {stationCode});
    while (rows.next())
        departments.append(QStringList{rows.text(QStringLiteral("RevenueID")), rows.text(QStringLiteral("ItemName"))});
    return departments;
}

// The face colour of a notification button.
void paintButton(QWidget *button, const QColor &colour)
{
    QPalette p = button->palette();
    p.setColor(QPalette::Button, colour);
    button->setPalette(p);
}

template<class T>
bool createAs(const components::ComponentFactory &factory, std::unique_ptr<T> &slot, const QString &progId)
{
    std::unique_ptr<components::Component> created = factory.create(progId);
    T *typed = qobject_cast<T *>(created.get());
    if (!typed)
        return false;
    created.release();
    slot.reset(typed);
    return true;
}

} // namespace

mdiORMenu::mdiORMenu(StartupEnvironment environment, QWidget *parent)
    : QMainWindow(parent), m_env(std::move(environment))
{
    setObjectName(QStringLiteral("mdiORMenu"));
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

mdiORMenu::~mdiORMenu()
{
    Form_Unload();
}

void mdiORMenu::createControls()
{
    m_mdiArea = new PictureArea(this);
    m_mdiArea->setObjectName(QStringLiteral("mdiArea"));
    // A window closed gives the front back to the one the user was in before it (the chart a viewer was
    // opened from), not to the first one opened (the patient list).
    m_mdiArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    createMenus();
    createToolbar();
    createStatusBar();
    createTimers();
    Agent1 = new media::AgentCharacter(this);
    m_sounds = new media::SoundPlayer(this);
}

void mdiORMenu::buildLayout()
{
    setCentralWidget(m_mdiArea);
    addToolBar(Qt::TopToolBarArea, Toolbar1);
    // On a smaller screen the status bar would open below its lower edge.
    QSize size(1280, 800);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size());
    resize(size);
}

void mdiORMenu::connectSignals()
{
    connect(mnuWindow, &QMenu::aboutToShow, this, &mdiORMenu::refreshWindowList);
    connect(Timer1, &QTimer::timeout, this, &mdiORMenu::Timer1_Timer);
    connect(Timer2, &QTimer::timeout, this, &mdiORMenu::Check_Schedule_Requests);
    connect(tmrAdmissions, &QTimer::timeout, this, &mdiORMenu::Check_Confirmed_Admissions);
    connect(tmrScheds, &QTimer::timeout, this, &mdiORMenu::tmrScheds_Timer);
    connect(tmrComm, &QTimer::timeout, this, &mdiORMenu::tmrComm_Timer);
    connect(tmrButton, &QTimer::timeout, this, &mdiORMenu::tmrButton_Timer);
    connect(tmrLBAbnormal, &QTimer::timeout, this, &mdiORMenu::tmrLBAbnormal_Timer);
    connect(tmrPlayPanicValue, &QTimer::timeout, this, &mdiORMenu::tmrPlayPanicValue_Timer);
    connect(tmrRevokedRequests, &QTimer::timeout, this, &mdiORMenu::tmrRevokedRequests_Timer);
    connect(tmrNotice, &QTimer::timeout, this, &mdiORMenu::tmrNotice_Timer);
    connect(tmrMerlin, &QTimer::timeout, this, &mdiORMenu::tmrMerlin_Timer);
    connect(cmdRequestSched, &QToolButton::clicked, this, &mdiORMenu::cmdRequestSched_Click);
    connect(cmdAdmissions, &QToolButton::clicked, this, &mdiORMenu::cmdAdmissions_Click);
    connect(cmdCommunication, &QToolButton::clicked, this, &mdiORMenu::cmdCommunication_Click);
    connect(cmdPanicLab, &QToolButton::clicked, this, &mdiORMenu::cmdPanicLab_Click);
    connect(cmdRevokedRequests, &QToolButton::clicked, this, &mdiORMenu::cmdRevokedRequests_Click);
    cmdRequestSched->installEventFilter(this);
    txtPanic->installEventFilter(this);
    connect(Agent1, &media::AgentCharacter::Click, this, &mdiORMenu::Agent1_Click);
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        connect(screen, &QScreen::availableGeometryChanged, this, &mdiORMenu::SysInfo1_DisplayChanged);
        connect(screen, &QScreen::geometryChanged, this, &mdiORMenu::SysInfo1_DisplayChanged);
    }
    connect(m_clock, &QTimer::timeout, this, &mdiORMenu::showClock);
    connect(m_stationLogRetry, &QTimer::timeout, this, [] {
        if (core::session().connection)
            core::FlushStationLog(*core::session().connection);
    });
}

void mdiORMenu::showStationLogQueue(int pending)
{
    if (pending <= 0) {
        lblStationLog->hide();
        m_stationLogRetry->stop();
        return;
    }
    lblStationLog->setText(QStringLiteral("%1 station log row(s) wait to be written: the database does not answer.")
                               .arg(pending));
    lblStationLog->show();
    if (!m_stationLogRetry->isActive())
        m_stationLogRetry->start();
}

void mdiORMenu::loadLookups()
{
    m_clock->start();
    showClock();
}

void mdiORMenu::showClock()
{
    const QDateTime now = QDateTime::currentDateTime();
    StbEr[5]->setText(QLocale(QLocale::English).toString(now.time(), QStringLiteral("h:mm AP")));
    StbEr[6]->setText(now.date().toString(QStringLiteral("M/d/yyyy")));
}

// ---------------------------------------------------------------------------------------------------
// Menus

QMenu *mdiORMenu::addMenu(QMenu *parent, const QString &name, const QString &caption)
{
    QMenu *menu = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    m_menus.insert(name, menu->menuAction());
    return menu;
}

QAction *mdiORMenu::addItem(QMenu *parent, const QString &name, const QString &caption)
{
    QAction *item = parent ? parent->addAction(caption) : menuBar()->addAction(caption);
    item->setObjectName(name);
    m_menus.insert(name, item);
    connect(item, &QAction::triggered, this, [this, name] { runCommand(name); });
    return item;
}

void mdiORMenu::createMenus()
{
    QMenu *file = addMenu(nullptr, QStringLiteral("mnuFile"), QStringLiteral("&File"));
    addItem(file, QStringLiteral("mnuOpen"), QStringLiteral("&Open"));
    addItem(file, QStringLiteral("mnuBuild"), QStringLiteral("Build OR Rooms"));
    addItem(file, QStringLiteral("mnuChargeSlip"), QStringLiteral("Charge Slip Setting"));
    addItem(file, QStringLiteral("mnuMarkUp"), QStringLiteral("Mark Up Settings"));
    addItem(file, QStringLiteral("mnuTagProcedures"), QStringLiteral("Tag Procedures"));
    addItem(file, QStringLiteral("mnuUserLogs"), QStringLiteral("User Logs"));
    addItem(file, QStringLiteral("mnuUser"), QStringLiteral("User Settings"));
    addItem(file, QStringLiteral("mnuBuildFile"), QStringLiteral("Build File"));

    QMenu *reports = addMenu(nullptr, QStringLiteral("mnuReports"), QStringLiteral("R&eports"));
    addItem(reports, QStringLiteral("mnuCVORCensus"), QStringLiteral("CVOR Census Report"));
    addItem(reports, QStringLiteral("mnuEquipment"), QStringLiteral("Equipment Charges (EQ)"));
    addItem(reports, QStringLiteral("mnuDetailed"), QStringLiteral("Income Report (Detailed)"));
    addItem(reports, QStringLiteral("mnuSummary"), QStringLiteral("Income Report (Summary)"));
    QMenu *detailed = addMenu(reports, QStringLiteral("mnuDetailedYOLT"), QStringLiteral("Income Report (Detailed)"));
    addItem(detailed, QStringLiteral("mnuProcedureCount"), QStringLiteral("New Format"));
    addItem(detailed, QStringLiteral("mnuOldFormatIncomeDetailed"), QStringLiteral("Old Format"));
    QMenu *summary = addMenu(reports, QStringLiteral("mnuSummaryYOLT"), QStringLiteral("Income Report (Summary)"));
    addItem(summary, QStringLiteral("mnuYOLTIncomeReport"), QStringLiteral("New Format"));
    addItem(summary, QStringLiteral("mnuOldFormatIncomeSummary"), QStringLiteral("Old Format"));
    addItem(reports, QStringLiteral("mnuPriceList"), QStringLiteral("Price List"));
    addItem(reports, QStringLiteral("mnuMedsSummary"), QStringLiteral("Post Charged Meds Summary"));
    QMenu *operation = addMenu(reports, QStringLiteral("mnuPxOperation"), QStringLiteral("Patients with Operation (Post Charges)"));
    addItem(operation, QStringLiteral("mnuPerDate"), QStringLiteral("Group by Date"));
    addItem(operation, QStringLiteral("mnuPerDoctor"), QStringLiteral("Group by Doctor"));
    addItem(operation, QStringLiteral("mnuPerPatient"), QStringLiteral("Group by Patient Type (PHIC/Non-PHIC)"));
    addItem(operation, QStringLiteral("mnuPerProcedure"), QStringLiteral("Group by Procedure"));
    QAction *ledger = addItem(reports, QStringLiteral("mnuLedger"), QStringLiteral("Patient's Ledger"));
    QAction *supplyLedger = addItem(reports, QStringLiteral("mnuPxCSSR"), QStringLiteral("Patient's CSSR Ledger"));
    // Both print the chosen patient: without one the supply ledger would print empty patient values.
    connect(ledger, &QAction::enabledChanged, supplyLedger, &QAction::setEnabled);
    addItem(reports, QStringLiteral("mnuAudit"), QStringLiteral("Audit Report"));
    addItem(reports, QStringLiteral("mnuCensusOrig"), QStringLiteral("Monthly Census Report"));
    QMenu *census = addMenu(reports, QStringLiteral("mnuORCensus"), QStringLiteral("Census Report"));
    QMenu *hmo = addMenu(census, QStringLiteral("mnuCensusHMO"), QStringLiteral("HMO Patients"));
    addItem(hmo, QStringLiteral("mnuCensusDetailed"), QStringLiteral("Detailed"));
    addItem(hmo, QStringLiteral("mnuCensusSummary"), QStringLiteral("Summary"));
    QMenu *all = addMenu(census, QStringLiteral("mnuCensusAll"), QStringLiteral("All Patients"));
    addItem(all, QStringLiteral("mnuCensusAllDetailed"), QStringLiteral("Detailed"));
    addItem(all, QStringLiteral("mnuCensusAllSummary"), QStringLiteral("Summary"));
    addItem(reports, QStringLiteral("mnuMonthly"), QStringLiteral("Monthly Report"));
    addItem(reports, QStringLiteral("mnuCSFTemplate"), QStringLiteral("PhilHealth CSF Template"));
    addItem(reports, QStringLiteral("mnuPhilhealth"), QStringLiteral("PhilHealth LogBook"));
    addItem(reports, QStringLiteral("mnuScheduleofoperations"), QStringLiteral("Schedule of Operations"));
    addItem(reports, QStringLiteral("mnuORMandatory"), QStringLiteral("OR Mandatory Report"));
    addItem(reports, QStringLiteral("mnuORReport"), QStringLiteral("OR Report"));
    addItem(reports, QStringLiteral("mnuORLogbook"), QStringLiteral("OR Logbook"));
    QMenu *roomCases = addMenu(reports, QStringLiteral("mnuORCases"), QStringLiteral("OR Room Cases"));
    addItem(roomCases, QStringLiteral("mnuMonthlyORRoomCases"), QStringLiteral("Monthly"));
    addItem(roomCases, QStringLiteral("mnuYearlyORRoomCases"), QStringLiteral("Yearly"));
    addItem(reports, QStringLiteral("mnuTopCases"), QStringLiteral("OR Top Cases"));
    addItem(reports, QStringLiteral("mnuNSD"), QStringLiteral("NSD LogBook"));
    addItem(reports, QStringLiteral("mnuDOH"), QStringLiteral("DOH LogbBook "));
    addItem(reports, QStringLiteral("mnuStat"), QStringLiteral("Statistical Report"));
    addItem(reports, QStringLiteral("mnuAdmCensus"), QStringLiteral("Admission Census"));
    addItem(reports, QStringLiteral("mnuCash"), QStringLiteral("Cash Basis"));
    addItem(reports, QStringLiteral("mnuTimeNMotion"), QStringLiteral("Time and Motion (OR-DR)"));
    addItem(reports, QStringLiteral("mnuYearlyIncome"), QStringLiteral("Yearly Income Report (OR-DR)"));
    addItem(reports, QStringLiteral("mnuAMPickUp"), QStringLiteral("List of Lab AM Pick-UP"));
    addItem(reports, QStringLiteral("mnuStocksMonitoring"), QStringLiteral("Stocks Monitoring"));
    addItem(reports, QStringLiteral("mnuProcCatRep"), QStringLiteral("Procedure By Category Report"));

    addItem(nullptr, QStringLiteral("mnuAssessment"), QStringLiteral("&Assessment Entry"));

    QMenu *inquiry = addMenu(nullptr, QStringLiteral("mnuInquiry"), QStringLiteral("&Inquiry"));
    const std::pair<const char *, const char *> inquiryItems[] = {
        {"mnuSpecialTreatment", "Consent for Special Treatment"},
        {"mnuSterilizationConsent", "Consent for Sterilization Procedure"},
        {"mnuSurgicalTreatment", "Consent for Surgical Treatment"},
        {"mnuConsentTreatment", "Consent for Treatment"},
        {"mnuFluid", "Fluid Intake and Output"},
        {"mnuHourlyMonitoring", "Hourly Monitoring Sheet"},
        {"mnuLabChemistry", "Laboratory Chemistry Result"},
        {"mnuLabHematology", "Laboratory Hematology Result"},
        {"mnuLabImmunoSerology", "Laboratory Immuno/Serology Result"},
        {"mnuLabMicrobiology", "Laboratory Microbiology Result"},
        {"mnuLabMicroscopic", "Laboratory Microscopic Result"},
        {"mnuLRForm", "Labor Room Form"},
        {"mnuMSSReferral", "MSS Referral"},
        {"mnuORSchedEntry", "New OR Schedule"},
        {"mnuPreOp", "Nurse Pre-operative Checklist"},
        {"mnuOperativeTechnique", "Operative Technique"},
        {"mnuDischargeNoticeStatus", "Patient Discharge Notice Status"},
        {"mnuInfo", "Personal Info"},
        {"mnuCF4", "PhilHealth CF4 Entry"},
        {"mnuCSF", "PhilHealth CSF"},
        {"mnuPreAnesFirst", "Pre-Anesthetic Evaluation (First Page)"},
        {"mnuReprintLab", "Reprint Laboratory Request Form"},
        {"mnuRS", "Request Status"},
        {"mnuResultDischarge", "Result Entry (Discharge Entry)"},
        {"mnuCountingSheet", "Sponge, Intrument and Needle Counting Sheet"},
        {"mnuSSC", "Surgical Safety Checklist"},
        {"mnuCVOR", "Tag as CVOR/RR Patient"},
        {"mnuSOA", "View Statement of Account"},
        {"mnuWHOSurgicalSafety", "WHO Surgical Safety Checklist"},
    };
    for (const auto &[name, caption] : inquiryItems)
        addItem(inquiry, QString::fromLatin1(name), QString::fromLatin1(caption));

    addItem(nullptr, QStringLiteral("mnuSchedule"), QStringLiteral("Operation &Schedule "));
    addItem(nullptr, QStringLiteral("mnuRecvbles"), QStringLiteral("&Receivable Update"));
    mnuWindow = addMenu(nullptr, QStringLiteral("mnuWindow"), QStringLiteral("&Window"));
    addItem(nullptr, QStringLiteral("mnuListDischargeNotice"), QStringLiteral("&List Discharge Notices"));
    QMenu *exit = addMenu(nullptr, QStringLiteral("mnuExit"), QStringLiteral("&Exit"));
    addItem(exit, QStringLiteral("mnuExitApps"), QStringLiteral("Exit Application"));

    // The day board's pop-up menu lives here and never shows on the bar.
    QMenu *operationFn = addMenu(nullptr, QStringLiteral("mnuOperationFn"), QStringLiteral("Operation"));
    addItem(operationFn, QStringLiteral("mnuConfirm"), QStringLiteral("Confirm"));
    addItem(operationFn, QStringLiteral("mnuRevoke"), QStringLiteral("Revoke"));

    // The client-code menus start hidden; their rows show them. Monthly and Statistical start shown.
    for (const char *name : {"mnuORMandatory", "mnuAMPickUp", "mnuORCases", "mnuTopCases", "mnuNSD", "mnuYearlyIncome",
                             "mnuTimeNMotion", "mnuWHOSurgicalSafety", "mnuCountingSheet", "mnuOperativeTechnique",
                             "mnuLabChemistry", "mnuLabHematology", "mnuLabMicrobiology", "mnuLabMicroscopic",
                             "mnuLabImmunoSerology", "mnuSurgicalTreatment", "mnuConsentTreatment",
                             "mnuSterilizationConsent", "mnuSpecialTreatment", "mnuPreOp", "mnuFluid",
                             "mnuHourlyMonitoring", "mnuPreAnesFirst", "mnuSSC", "mnuLRForm", "mnuPriceList",
                             // defined hidden, and nothing at start-up shows them
                             "mnuOpen", "mnuChargeSlip", "mnuPhilhealth", "mnuDOH", "mnuAdmCensus", "mnuCash",
                             "mnuAssessment", "mnuMSSReferral", "mnuSOA", "mnuBuildFile", "mnuOperationFn"})
        m_menus.value(QString::fromLatin1(name))->setVisible(false);
    for (const char *name : {"mnuLedger", "mnuInfo", "mnuRS", "mnuPhilhealth", "mnuAssessment", "mnuBuildFile"})
        m_menus.value(QString::fromLatin1(name))->setEnabled(false);
}

QAction *mdiORMenu::menuItem(const QString &name) const
{
    return m_menus.value(name);
}

void mdiORMenu::ShowMenusByClientAndSettings()
{
    const core::Session &s = core::session();
    for (const MenuState &state : startupMenuVisibility(s.HospitalInfo.ClientCode, s.SystemSettings))
        if (QAction *item = m_menus.value(state.menu))
            item->setVisible(state.visible);
}

void mdiORMenu::refreshWindowList()
{
    mnuWindow->clear();
    QAction *bar = mnuWindow->addAction(QString());
    bar->setObjectName(QStringLiteral("mnuWindowBar0"));
    const QList<QMdiSubWindow *> windows = m_mdiArea->subWindowList();
    if (!windows.isEmpty())
        mnuWindow->addSeparator();
    int number = 0;
    for (QMdiSubWindow *window : windows) {
        QAction *item = mnuWindow->addAction(QStringLiteral("&%1 %2").arg(++number).arg(window->windowTitle()));
        item->setCheckable(true);
        item->setChecked(window == m_mdiArea->activeSubWindow());
        connect(item, &QAction::triggered, window, [this, window] { m_mdiArea->setActiveSubWindow(window); });
    }
}

void mdiORMenu::runCommand(const QString &name)
{
    static const QHash<QString, void (mdiORMenu::*)()> checkedCommands{
        {QStringLiteral("mnuUser"), &mdiORMenu::mnuUser_Click},
        {QStringLiteral("mnuChargeSlip"), &mdiORMenu::mnuChargeSlip_Click},
        {QStringLiteral("mnuAssessment"), &mdiORMenu::mnuAssessment_Click},
        {QStringLiteral("mnuRecvbles"), &mdiORMenu::mnuRecvbles_Click},
        {QStringLiteral("mnuExitApps"), &mdiORMenu::mnuExitApps_Click},
        {QStringLiteral("mnuListDischargeNotice"), &mdiORMenu::mnuListDischargeNotice_Click},
    };
    ui::attempt(this, [&] {
        const auto it = menuCommands().constFind(name);
        if (it == menuCommands().constEnd())
            throw std::logic_error("The main window has no menu item \"" + name.toStdString() + "\".");
        switch (it->kind) {
        case MenuCommand::Kind::Screen:
            core::screens().open(it->form, this, it->properties);
            return;
        case MenuCommand::Kind::Checked:
            if (const auto handler = checkedCommands.value(name))
                (this->*handler)();
            else if (!runInquiryCommand(this, name, inquiryContext()))
                throw std::logic_error("The menu item \"" + name.toStdString() + "\" has no command.");
            return;
        case MenuCommand::Kind::Report:
            runReportCommand(name, this);
            return;
        case MenuCommand::Kind::NotBuilt:
            core::showNotAvailable(this);
            return;
        case MenuCommand::Kind::Nothing:
            return;
        }
    });
}

InquiryContext mdiORMenu::inquiryContext() const
{
    const QAction *cvor = m_menus.value(QStringLiteral("mnuCVOR"));
    return {m_env.factory, m_env.programFolder, cvor ? cvor->text() : QString()};
}

void mdiORMenu::mnuUser_Click()
{
    ui::attempt(this, [&] {
        const auto &user = core::sharedComponents().CurrentUser;
        if (user && user->checkusersettings()) {
            core::screens().open(QStringLiteral("frmUserRights"), this);
            return;
        }
        ui::showMessage(this, QStringLiteral("Invalid Password"), Notification, ui::Icon::Critical);
    });
}

void mdiORMenu::mnuChargeSlip_Click()
{
    ui::attempt(this, [&] {
        core::Session &s = core::session();
        // Posting mode: a mode left over from another caller would ask for a cancellation reason.
        s.PostOrCancel = 0;
        {
            core::frmTransaction_UserValidation validation(this);
            ui::execModal(validation);
        }
        // A cancelled or refused validation leaves no user, and no user holds right "20".
        if (!core::HasRight(QStringLiteral("20"), s.ValidatedUserID)) {
            ui::showMessage(this, QStringLiteral("Sorry, you don't have access right for Charge Slip Setting."),
                            Notification, ui::Icon::Information);
            return;
        }
        core::screens().open(QStringLiteral("frmChargeSlipVerification"), this);
    });
}

void mdiORMenu::mnuAssessment_Click()
{
    ui::attempt(this, [&] {
        if (!core::HasRight(core::rights::WalkInAssessmentEntry)) {
            ui::showMessage(this, core::rights::WalkInAssessmentEntry.Refusal, Notification, ui::Icon::Information);
            return;
        }
        const QString station = core::session().StationCode;
        // Read in full before the screen opens, so a failed read leaves it closed.
        const QVariantList departments = chargingDepartments(core::connection(), station);
        core::screens().open(QStringLiteral("frmAssessmentEntry"), this,
                             {{QStringLiteral("lvwDepartments"), departments},
                              {QStringLiteral("lblDeptCode"), station},
                              {QStringLiteral("Caption"), QStringLiteral("CASH ASSESSMENT ENTRY (WALK-IN PATIENTS)")}});
    });
}

void mdiORMenu::mnuRecvbles_Click()
{
    const QList<QAction *> patientItems{m_menus.value(QStringLiteral("mnuInfo")), m_menus.value(QStringLiteral("mnuRS")),
                                        m_menus.value(QStringLiteral("mnuLedger"))};
    QList<bool> wereEnabled;
    for (const QAction *item : patientItems)
        wereEnabled.append(item->isEnabled());
    bool finished = false;
    ui::attempt(this, [&] {
        if (!core::HasRight(core::rights::ReceivableEntry)) {
            ui::showMessage(this, core::rights::ReceivableEntry.Refusal, Notification, ui::Icon::Information);
            finished = true; // refused before anything changed
            return;
        }
        for (QAction *item : patientItems)
            item->setEnabled(false);
        finished = core::screens().open(QStringLiteral("frmRecievable"), this);
    });
    if (finished)
        return;
    // No receivable screen came up: the patient items stay usable as before.
    for (qsizetype i = 0; i < patientItems.size(); ++i)
        patientItems[i]->setEnabled(wereEnabled[i]);
}

void mdiORMenu::mnuExitApps_Click()
{
    if (ui::showMessage(this, QStringLiteral("Are you sure you want to close Surgivant?"),
                        QStringLiteral("Confirmation"), ui::Icon::Question, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes)
        close();
}

// ---------------------------------------------------------------------------------------------------
// Toolbar

void mdiORMenu::createToolbar()
{
    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Small pictures beside the captions: the six buttons, every alert and the next charge-slip number
    // share one row on a 1280-pixel window.
    Toolbar1->setIconSize(QSize(16, 16));

    struct Button
    {
        const char *caption;
        const char *key;
        const char *tip;
        QStyle::StandardPixmap picture;
    };
    const Button buttons[] = {
        {"Patient List           ", "Open", "Patient List", QStyle::SP_FileDialogDetailedView},
        {"View Reports", "Report", "View Reports", QStyle::SP_FileDialogContentsView},
        {"Exit Application    ", "Exit", "Exit Application", QStyle::SP_DialogCloseButton},
        {"Clinical Operation", "Operation", "Clinical Operation", QStyle::SP_FileDialogInfoView},
        {"Build OR Packages", "Build", "Build OR Packages", QStyle::SP_DirIcon},
        {"RUV List", "RUV", "RUV List", QStyle::SP_FileDialogListView},
    };
    for (const Button &b : buttons) {
        auto *button = new QToolButton(Toolbar1);
        const QString key = QString::fromLatin1(b.key);
        button->setObjectName(key);
        button->setText(QString::fromLatin1(b.caption));
        button->setToolTip(QString::fromLatin1(b.tip));
        button->setIcon(style()->standardIcon(b.picture));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        connect(button, &QToolButton::clicked, this, [this, key] { Toolbar1_ButtonClick(key); });
        if (key == QLatin1String("Report")) {
            auto *menu = new QMenu(button);
            menu->setObjectName(QStringLiteral("ReportMenu"));
            for (const auto &[text, itemKey] : {std::pair{"Audit Report", "Audit"}, std::pair{"Monthly Report", "Month"},
                                                std::pair{"Statistical Report", "Statistics"},
                                                std::pair{"OR Stockcard", "Stockcard"}}) {
                QAction *item = menu->addAction(QString::fromLatin1(text));
                const QString k = QString::fromLatin1(itemKey);
                item->setObjectName(k);
                connect(item, &QAction::triggered, this, [this, k] { Toolbar1_ButtonMenuClick(k); });
            }
            button->setMenu(menu);
            button->setPopupMode(QToolButton::MenuButtonPopup);
        }
        Toolbar1->addWidget(button);
    }

    createAlerts();

    // The next charge-slip number stays at the right end of the toolbar, outside the buttons' row, so
    // that on a narrow screen the buttons go into the toolbar's overflow and the number stays in view.
    Picture2 = new QWidget(Toolbar1);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    auto *row = new QHBoxLayout(Picture2);
    row->setContentsMargins(8, 0, 8, 0);
    lblCS0 = new QLabel(QStringLiteral("Next Charge Slip #"), Picture2);
    lblCS0->setObjectName(QStringLiteral("lblCS0"));
    lblCS1 = new QLabel(Picture2);
    lblCS1->setObjectName(QStringLiteral("lblCS1"));
    QFont bold = lblCS1->font();
    bold.setBold(true);
    lblCS1->setFont(bold);
    row->addWidget(lblCS0);
    row->addWidget(lblCS1);
    new RightEndOfToolbar(Toolbar1, Picture2);
}

void mdiORMenu::setPatientListRow(int row, const QString &hospNum, const QString &idNum)
{
    m_patientListRow = row;
    m_patientHospNum = hospNum;
    m_patientIdNum = idNum;
    if (auto *operation = Toolbar1->findChild<QToolButton *>(QStringLiteral("Operation")))
        operation->setEnabled(true);
}

void mdiORMenu::Toolbar1_ButtonClick(const QString &key)
{
    if (key == QLatin1String("Open")) {
        runCommand(QStringLiteral("mnuOpen"));
    } else if (key == QLatin1String("Exit")) {
        mnuExitApps_Click();
    } else if (key == QLatin1String("Operation")) {
        ui::attempt(this, [&] {
            const auto &user = core::sharedComponents().CurrentUser;
            if (!user || !core::HasRight(QStringLiteral("25"), user->EmployeeCode())) {
                ui::showMessage(this, QStringLiteral("Sorry, you don't have access right on Clinical Operation."),
                                Notification, ui::Icon::Information);
                return;
            }
            core::ScreenProperties patient;
            if (m_patientListRow > 0)
                patient = {{QStringLiteral("txtId"), m_patientIdNum}, {QStringLiteral("txtHospNum"), m_patientHospNum}};
            core::screens().open(PatientIndexForm, this, patient);
        });
    } else if (key == QLatin1String("RUV")) {
        core::ShowRVSList(this);
    }
    // "Report" opens its drop-down only; "Build" does nothing.
}

void mdiORMenu::Toolbar1_ButtonMenuClick(const QString &key)
{
    if (key == QLatin1String("Audit"))
        runCommand(QStringLiteral("mnuAudit"));
    else if (key == QLatin1String("Month"))
        runCommand(QStringLiteral("mnuMonthly"));
    else if (key == QLatin1String("Statistics"))
        runCommand(QStringLiteral("mnuStat"));
    // "Stockcard" does nothing.
}

// ---------------------------------------------------------------------------------------------------
// Status bar and timers

void mdiORMenu::createStatusBar()
{
    const std::pair<const char *, const char *> panels[] = {
        {"ID", "USER'S INITIAL "}, {"User", ""}, {"Menu", ""}, {"CapsLock", "CAPS"},
        {"NumLock", "NUM"},        {"Time", ""}, {"Date", ""}, {"servername", "Server Name"},
    };
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StbEr"));
    for (int i = 0; i < 8; ++i) {
        StbEr[i] = new QLabel(QString::fromLatin1(panels[i].second), bar);
        StbEr[i]->setObjectName(QString::fromLatin1(panels[i].first));
        StbEr[i]->setFrameShape(QFrame::StyledPanel);
        StbEr[i]->setFrameShadow(QFrame::Sunken);
        StbEr[i]->setContentsMargins(4, 0, 4, 0);
        bar->addWidget(StbEr[i], i == 2 || i == 7 ? 1 : 0);
    }
    lblStationLog = new QLabel(bar);
    lblStationLog->setObjectName(QStringLiteral("lblStationLog"));
    lblStationLog->setStyleSheet(QStringLiteral("QLabel { color: darkred; }"));
    lblStationLog->hide();
    bar->addPermanentWidget(lblStationLog);
    lblServerState = new QLabel(QStringLiteral("The database server is not answering; retrying."), bar);
    lblServerState->setObjectName(QStringLiteral("lblServerState"));
    lblServerState->setStyleSheet(QStringLiteral("QLabel { color: darkred; }"));
    lblServerState->hide();
    bar->addPermanentWidget(lblServerState);
    StbEr[0]->setToolTip(StbEr[0]->text());
    StbEr[3]->setToolTip(QStringLiteral("Caps Lock"));
    StbEr[4]->setToolTip(QStringLiteral("Num Lock"));
    StbEr[7]->setToolTip(StbEr[7]->text());
}

void mdiORMenu::createTimers()
{
    const std::pair<QTimer **, std::pair<const char *, int>> timers[] = {
        {&Timer2, {"Timer2", 5000}},
        {&tmrAdmissions, {"tmrAdmissions", 5000}},
        // Does nothing until a schedule poll gives it its interval.
        {&tmrScheds, {"tmrScheds", 0}},
        {&tmrComm, {"tmrComm", 5000}},
        {&tmrButton, {"tmrButton", 50}},
        {&tmrLBAbnormal, {"tmrLBAbnormal", 30000}},
        {&tmrPlayPanicValue, {"tmrPlayPanicValue", 5000}},
        {&tmrRevokedRequests, {"tmrRevokedRequests", 60000}},
        {&tmrNotice, {"tmrNotice", 60000}},
        {&tmrMerlin, {"tmrMerlin", 15000}},
    };
    for (const auto &[member, spec] : timers) {
        auto *t = new QTimer(this);
        t->setObjectName(QString::fromLatin1(spec.first));
        t->setInterval(spec.second);
        m_timers.insert(t->objectName(), t);
        *member = t;
    }
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    m_timers.insert(Timer1->objectName(), Timer1);
    m_clock = new QTimer(this);
    m_clock->setInterval(1000);
    m_stationLogRetry = new QTimer(this);
    m_stationLogRetry->setObjectName(QStringLiteral("tmrStationLog"));
    m_stationLogRetry->setInterval(30000);
}

QTimer *mdiORMenu::timer(const QString &name) const
{
    return m_timers.value(name);
}

// ---------------------------------------------------------------------------------------------------
// Polls and alerts

void mdiORMenu::createAlerts()
{
    const auto addButton = [this](QToolButton *&button, const char *name, const QString &caption, const QColor &colour,
                                  QStyle::StandardPixmap picture) {
        button = new QToolButton(Toolbar1);
        button->setObjectName(QString::fromLatin1(name));
        button->setAutoFillBackground(true);
        if (caption.isEmpty())
            button->setIcon(style()->standardIcon(picture));
        else
            button->setText(caption);
        paintButton(button, colour);
        m_alertActions.insert(button, Toolbar1->addWidget(button));
    };
    addButton(cmdRequestSched, "cmdRequestSched", {}, blinkColour(BlinkingButton::RequestSched, true),
              QStyle::SP_FileDialogNewFolder);
    addButton(cmdAdmissions, "cmdAdmissions", {}, QColor(255, 255, 255), QStyle::SP_ArrowUp);
    addButton(cmdCommunication, "cmdCommunication", {}, QColor(64, 64, 0), QStyle::SP_DialogApplyButton);
    cmdCommunication->setToolTip(
        QStringLiteral("There are available verified result(s) for printing! Click to view the results...."));
    addButton(cmdPanicLab, "cmdPanicLab", {}, QColor(255, 0, 0), QStyle::SP_MessageBoxWarning);
    txtPanic = new QLineEdit(QStringLiteral("Panic Value Results"), Toolbar1);
    txtPanic->setObjectName(QStringLiteral("txtPanic"));
    txtPanic->setReadOnly(true);
    txtPanic->setFrame(false);
    txtPanic->setCursor(Qt::PointingHandCursor);
    QPalette red = txtPanic->palette();
    red.setColor(QPalette::Text, Qt::red);
    red.setColor(QPalette::Base, red.color(QPalette::Button));
    txtPanic->setPalette(red);
    txtPanic->setFixedWidth(txtPanic->fontMetrics().horizontalAdvance(txtPanic->text()) + 12);
    m_alertActions.insert(txtPanic, Toolbar1->addWidget(txtPanic));
    addButton(cmdRevokedRequests, "cmdRevokedRequests", QStringLiteral("R"), QColor(255, 255, 0), {});
    QFont bold = cmdRevokedRequests->font();
    bold.setBold(true);
    cmdRevokedRequests->setFont(bold);
    for (QAction *alert : std::as_const(m_alertActions))
        alert->setVisible(false);
}

QWidget *mdiORMenu::alertControl(const QString &name) const
{
    for (auto it = m_alertActions.constBegin(); it != m_alertActions.constEnd(); ++it)
        if (it.key()->objectName() == name)
            return it.key();
    return nullptr;
}

bool mdiORMenu::isAlertShown(const QString &name) const
{
    const QAction *alert = m_alertActions.value(alertControl(name));
    return alert && alert->isVisible();
}

void mdiORMenu::setAlertShown(QWidget *control, bool shown)
{
    // A toolbar shows and hides its widgets through their actions.
    m_alertActions.value(control)->setVisible(shown);
}

void mdiORMenu::playSound(const QString &fileName)
{
    m_sounds->play(QDir(m_env.programFolder).filePath(fileName));
}

template<class Read>
bool mdiORMenu::pollRead(const QString &poll, Read &&read)
{
    try {
        read();
    } catch (const std::exception &e) {
        // The gate takes the failure before the box opens: a poll that fails while the box is still
        // open finds the outage already reported.
        if (m_pollErrors.failed(poll))
            ui::ShowErrorMessage(e, this);
        else
            qWarning("Poll %s failed again: %s", qPrintable(poll), e.what());
        return false;
    }
    m_pollErrors.answered(poll);
    return true;
}

void mdiORMenu::Check_Schedule_Requests()
{
    schedulePoll(QStringLiteral("Timer2"), cmdRequestSched, QStringLiteral("Scheds.wav"), &scheduleRequestsWaiting);
}

void mdiORMenu::Check_Confirmed_Admissions()
{
    schedulePoll(QStringLiteral("tmrAdmissions"), cmdAdmissions, QStringLiteral("Admits.wav"),
                 &admittedPatientsWithScheduleWaiting);
}

void mdiORMenu::schedulePoll(const QString &timerName, QWidget *button, const QString &sound,
                             bool (*read)(db::Connection &))
{
    m_scheduleBlinkOn = false;
    if (!ui::attempt(this, [&] {
            Timer1->stop();
            timer(timerName)->start();
        }))
        return;
    // The read and its button tell the user nothing: the poll runs again five seconds later. The log does.
    try {
        const bool waiting = read(core::connection());
        setAlertShown(button, waiting);
        if (waiting) {
            tmrScheds->start(500);
            playSound(sound);
        }
    } catch (const std::exception &e) {
        qWarning("Poll %s failed: %s", qPrintable(timerName), e.what());
    }
}

void mdiORMenu::tmrScheds_Timer()
{
    paintButton(cmdRequestSched, blinkColour(BlinkingButton::RequestSched, m_scheduleBlinkOn));
    paintButton(cmdAdmissions, blinkColour(BlinkingButton::Admissions, m_scheduleBlinkOn));
    m_scheduleBlinkOn = !m_scheduleBlinkOn;
}

void mdiORMenu::tmrComm_Timer()
{
    bool waiting = false;
    if (!pollRead(QStringLiteral("tmrComm"), [&] {
            waiting = verifiedResultsToPrint(core::connection(), core::session().StationCode);
        }))
        return;
    setAlertShown(cmdCommunication, waiting);
    // The cycle also serves the panic-value and revoked-request buttons: it stops only when none shows.
    if (waiting)
        tmrButton->start();
    else if (!isAlertShown(QStringLiteral("cmdPanicLab")) && !isAlertShown(QStringLiteral("cmdRevokedRequests")))
        tmrButton->stop();
}

void mdiORMenu::tmrButton_Timer()
{
    const std::pair<QToolButton *, CyclingButton> buttons[] = {
        {cmdCommunication, CyclingButton::Communication},
        {cmdRevokedRequests, CyclingButton::RevokedRequests},
        {cmdPanicLab, CyclingButton::PanicLab},
    };
    for (const auto &[button, which] : buttons) {
        if (m_alertActions.value(button)->isVisible())
            paintButton(button, cycleColour(which, m_alertColorStep));
    }
    m_alertColorStep = (m_alertColorStep + 1) % 12;
}

void mdiORMenu::tmrLBAbnormal_Timer()
{
    bool unread = false;
    if (!pollRead(QStringLiteral("tmrLBAbnormal"),
                  [&] { unread = panicValuesUnread(core::connection(), core::session().StationCode); }))
        return;
    setAlertShown(cmdPanicLab, unread);
    setAlertShown(txtPanic, unread);
    if (!unread) {
        tmrPlayPanicValue->stop();
        return;
    }
    if (!tmrButton->isActive())
        tmrButton->start();
    // Started once: a poll that finds the values again keeps the sound's five-second beat.
    if (!tmrPlayPanicValue->isActive())
        tmrPlayPanicValue->start();
}

void mdiORMenu::tmrPlayPanicValue_Timer()
{
    playSound(QStringLiteral("PanicValue.wav"));
}

void mdiORMenu::tmrRevokedRequests_Timer()
{
    bool waiting = false;
    if (!pollRead(QStringLiteral("tmrRevokedRequests"),
                  [&] { waiting = revokedRequestsUnacknowledged(core::connection(), core::session().StationCode); }))
        return;
    setAlertShown(cmdRevokedRequests, waiting);
    if (waiting && !tmrButton->isActive())
        tmrButton->start();
}

void mdiORMenu::tmrNotice_Timer()
{
    tmrNotice->stop();
    int notices = 0;
    // A failed read keeps the announcement as it was; the poll goes on at its next tick.
    if (pollRead(QStringLiteral("tmrNotice"), [&] { notices = dischargeNoticeCount(core::connection()); })) {
        tmrMerlin->stop();
        if (notices > 0) {
            Announce_DischargeNotice();
            tmrMerlin->start();
        } else {
            Agent1->Stop();
            Agent1->Hide();
        }
    }
    tmrNotice->start();
}

void mdiORMenu::tmrMerlin_Timer()
{
    Announce_DischargeNotice();
}

void mdiORMenu::Announce_DischargeNotice()
{
    Agent1->Show();
    Agent1->Play(QStringLiteral("announce"));
    Agent1->Speak(DischargeNoticeText);
}

void mdiORMenu::cmdRequestSched_Click()
{
    ui::attempt(this, [this] { core::screens().open(QStringLiteral("frmCommunicationSchedule"), this); });
}

void mdiORMenu::cmdRequestSched_MouseUp()
{
    core::Session &s = core::session();
    if (!s.ScheduleCalendarFocused)
        return;
    s.ScheduleCalendarFocused = false;
    cmdRequestSched_Click();
}

void mdiORMenu::cmdAdmissions_Click()
{
    ui::attempt(this, [this] { core::screens().open(QStringLiteral("frmAdmittedPatients"), this); });
}

void mdiORMenu::cmdCommunication_Click()
{
    // Every error here is ignored: the poll and the cycle come back either way.
    tmrButton->stop();
    tmrComm->stop();
    try {
        core::screens().open(QStringLiteral("frmAutoPrint"), this);
    } catch (const std::exception &e) {
        qWarning("Verified results not shown: %s", e.what());
    }
    tmrButton->start();
    tmrComm->start();
    tmrComm_Timer();
}

void mdiORMenu::cmdPanicLab_Click()
{
    ui::attempt(this, [this] { core::screens().open(QStringLiteral("frmPanicValues"), this); });
}

void mdiORMenu::txtPanic_Click()
{
    cmdPanicLab_Click();
}

void mdiORMenu::cmdRevokedRequests_Click()
{
    ui::attempt(this, [this] { core::screens().open(QStringLiteral("frmRevokedRequests"), this); });
}

void mdiORMenu::mnuListDischargeNotice_Click()
{
    openDischargeNotices();
}

void mdiORMenu::Agent1_Click(const QString &characterId)
{
    if (characterId == QLatin1String("merlin"))
        openDischargeNotices();
}

void mdiORMenu::openDischargeNotices()
{
    Agent1->Stop();
    Agent1->Hide();
    ui::attempt(this, [this] {
        core::Session &s = core::session();
        s.DischargeNoticeValid = false;
        s.DischargeNoticeIdNum.clear();
        if (core::screens().open(QStringLiteral("frmDischargeNotice"), this) && s.DischargeNoticeValid)
            core::screens().open(QStringLiteral("frmClearPatient"), this, {{QStringLiteral("IdNum"), s.DischargeNoticeIdNum}});
    });
    tmrNotice_Timer();
}

void mdiORMenu::SysInfo1_DisplayChanged()
{
    QWidget *window = QApplication::activeWindow();
    const QScreen *screen = window ? window->screen() : nullptr;
    if (!screen)
        return;
    const QRect work = screen->availableGeometry();
    QRect frame = window->geometry();
    if (work.width() < frame.width()) {
        frame.moveLeft(work.left());
        frame.setWidth(work.width());
    }
    if (work.height() < frame.height()) {
        frame.moveTop(work.top());
        frame.setHeight(work.height());
    }
    if (frame != window->geometry())
        window->setGeometry(frame);
}

bool mdiORMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == cmdRequestSched)
            cmdRequestSched_MouseUp();
        else if (watched == txtPanic)
            txtPanic_Click();
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------------
// Start-up

bool mdiORMenu::Load_AgentCharacter()
{
    return Agent1->Load(QStringLiteral("merlin"), QDir(m_env.programFolder).filePath(QStringLiteral("merlin.acs")));
}

bool mdiORMenu::Load_BackgroundPicture()
{
    QPixmap picture;
    if (!picture.load(QDir(m_env.programFolder).filePath(QStringLiteral("Main Menu1.jpg"))))
        return false;
    m_background = picture;
    static_cast<PictureArea *>(m_mdiArea)->setPicture(m_background);
    return true;
}

void mdiORMenu::refuse(const QString &text, const QString &title)
{
    ui::showMessage(this, text, title, ui::Icon::Critical);
    Form_Unload();
}

mdiORMenu::LoadResult mdiORMenu::Form_Load()
{
    core::Session &s = core::session();
    components::SharedComponents &c = core::sharedComponents();
    // A run-time error in a step shows the common error box and the next step runs.
    const auto step = [this](const auto &run) { ui::attempt(this, run); };

    s.SessionStarted = false;
    m_instanceLock = std::make_unique<QLockFile>(m_env.instanceLockPath);
    if (!m_instanceLock->tryLock(0)) {
        // Only a lock that another copy holds means it runs; a folder where no lock can be written
        // must not keep the station from starting.
        const bool running = m_instanceLock->error() == QLockFile::LockFailedError;
        m_instanceLock.reset();
        if (running) {
            refuse(QStringLiteral("Surgivant is already running."), Notification);
            return LoadResult::Unloaded;
        }
    }

    if (!createAs(*m_env.factory, c.CurrentUser, QStringLiteral("Ostrevan.clsCurrentuser")))
        return cannotCreate(QStringLiteral("Ostrevan.clsCurrentuser"));
    step([&] {
        c.CurrentUser->setPasswordDeptCode(QStringLiteral("29"));
        c.CurrentUser->setHwndParentForm(this);
        c.CurrentUser->setRefusedSignInHandler(&core::LogRefusedSignIn);
        c.CurrentUser->showmain();
    });
    if (!c.CurrentUser->Connected()) {
        refuse(QStringLiteral("Login failed."), Warning);
        return LoadResult::Unloaded;
    }
    s.connection = &c.CurrentUser->sqlconnection();
    s.CurrentUser = {c.CurrentUser->EmployeeCode(), c.CurrentUser->EmployeeName(), c.CurrentUser->Initial(),
                     c.CurrentUser->PasswordDeptCode()};

    if (!Load_AgentCharacter()) {
        refuse(QStringLiteral("There's something wrong with Microsoft Agent Merlin.\r\n\r\nPlease make sure he's not "
                              "missing."),
               Warning);
        return LoadResult::Unloaded;
    }
    if (!Load_BackgroundPicture()) {
        refuse(QStringLiteral("The file 'Main Menu1.jpg' is missing.\r\n\r\nPlease notify your IT administrator."),
               Warning);
        return LoadResult::Unloaded;
    }

    step([] { core::GetServerDate(); });
    core::LoadHospitalSettings();
    reports::setContext({s.connection, s.HospitalInfo.Company, s.HospitalInfo.Address1, m_mdiArea});

    if (s.SystemSettings.ModuleUnderMaintenance()) {
        ui::showMessage(this, s.SystemSettings.ModuleMaintenanceMsg(), Notification, ui::Icon::Critical);
        Form_Unload();
        return LoadResult::Unloaded;
    }
    s.SessionStarted = true;

    s.StationCode = QStringLiteral("OR");
    s.StationName = QStringLiteral("Operating Room");
    const QString version = QStringLiteral("%1.%2.%3")
                                .arg(m_env.version.majorVersion())
                                .arg(m_env.version.minorVersion())
                                .arg(m_env.version.microVersion());
    setWindowTitle(QStringLiteral("Korvex - Operating Room ") + version);
    core::setStationLogQueueObserver([this](int pending) { showStationLogQueue(pending); });
    showStationLogQueue(core::PendingStationLogRows());
    // A save of any charge screen of this workstation shows the next number here.
    core::SetNextChargeSlipDisplay([label = QPointer<QLabel>(lblCS1)](const QString &number) {
        if (label) {
            label->clear();
            label->setText(number);
        }
    });
    db::setServerAnswerObserver([this](bool answering) { lblServerState->setVisible(!answering); });
    step([&] {
        const QString employee = c.CurrentUser->EmployeeCode();
        core::WriteStationLog(employee, QStringLiteral("Log In: Version: ") + version, employee, s.StationCode);
    });
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        Agent1->MoveTo(screen->geometry().width() - Agent1->width(), screen->geometry().height() - Agent1->height());
    step([this] { fillStatusBar(); });
    step([&] { c.CurrentUser->sqlconnection().setCommandTimeout(120); });
    m_helpFile = QDir(m_env.programFolder).filePath(QStringLiteral("Reports/OR.Hlp"));

    if (!createComponents())
        return LoadResult::Ended;
    step([this] { wireComponents(); });

    const QString client = s.HospitalInfo.ClientCode.trimmed();
    if (client == QLatin1String("ZOVA")) {
        // Created outside CreateComponent: a workstation without it still starts.
        const QString biopsy = QStringLiteral("Sarvoleth.clsBiopsyOrder");
        m_biopsyRequester = m_env.factory->create(biopsy);
        if (!m_biopsyRequester)
            core::ShowErrorMessage(QStringLiteral("Cannot create object ") + biopsy + QStringLiteral("."), this);
    }
    if (client == QLatin1String("VEQ")) {
        tmrComm->start();
        tmrButton->start();
    }
    ShowMenusByClientAndSettings();
    Check_Schedule_Requests();
    if (client == QLatin1String("XZ"))
        Check_Confirmed_Admissions();
    SetAffiliatedOnly(true);
    if (s.SystemSettings.ShowLBAbnormal()) {
        tmrLBAbnormal->start();
        tmrLBAbnormal_Timer();
    } else {
        tmrLBAbnormal->stop();
    }
    Timer1->start();
    m_loaded = true;
    return LoadResult::Started;
}

mdiORMenu::LoadResult mdiORMenu::cannotCreate(const QString &progId)
{
    ui::showMessage(this, QStringLiteral("Cannot create object ") + progId + QStringLiteral(". Register this DLL."),
                    Notification, ui::Icon::Information);
    m_unloaded = true;
    m_shutDown = true; // the program ends without shut-down
    if (m_env.endProgram)
        m_env.endProgram();
    return LoadResult::Ended;
}

bool mdiORMenu::createComponents()
{
    components::SharedComponents &c = core::sharedComponents();
    const components::ComponentFactory &f = *m_env.factory;
    const bool byGeneric = core::session().HospitalInfo.Bygeneric;
    const QString pharmacyList = byGeneric ? QStringLiteral("Olbrethan.clsListGeneric") : QStringLiteral("Valdrune.clsListDrugs");
    // Each creation in the order the components depend on one another; the first failure ends the program.
    const std::pair<QString, std::function<bool(const QString &)>> table[] = {
        {pharmacyList, [&](const QString &id) { return createAs(f, c.PharmacyDrugList, id); }},
        {QStringLiteral("Quilvane.clsPatientSearch"), [&](const QString &id) { return createAs(f, c.PatientSearch, id); }},
        {QStringLiteral("Tessavar.clsDrug"), [&](const QString &id) { return createAs(f, c.DrugCatalog, id); }},
        {QStringLiteral("Valdrune.clsListDrugs"), [&](const QString &id) { return createAs(f, c.ChargeDrugList, id); }},
        {QStringLiteral("Kriddel.KeyPress"), [&](const QString &id) { return createAs(f, c.KeyPressFilter, id); }},
        {QStringLiteral("Drelbix.clsCodeSearch"), [&](const QString &id) { return createAs(f, c.CodeSearch, id); }},
        {QStringLiteral("Mornavel.ICDCodeSearch"), [&](const QString &id) { return createAs(f, c.IcdSearch, id); }},
        {QStringLiteral("Pashtaro.clsRequest"), [&](const QString &id) { return createAs(f, c.NurseRequests, id); }},
        {QStringLiteral("Pashtaro.clsResults"), [&](const QString &id) { return createAs(f, c.NurseResults, id); }},
        {QStringLiteral("Pashtaro.clsConfinementResults"),
         [&](const QString &id) { return createAs(f, c.NurseConfinementResults, id); }},
        {QStringLiteral("Pashtaro.clsConfinement"), [&](const QString &id) { return createAs(f, c.NurseConfinement, id); }},
        {QStringLiteral("Zentrova.RVS"), [&](const QString &id) { return createAs(f, c.RvsLookup, id); }},
        {QStringLiteral("Frisvane.clsChargeSlip"), [&](const QString &id) { return createAs(f, c.ChargeSlipList, id); }},
        {QStringLiteral("Grenvolt.clsIssuedMedicines"), [&](const QString &id) { return createAs(f, c.IssuedMedicines, id); }},
        {QStringLiteral("Lumetra.Patient"), [&](const QString &id) { return createAs(f, c.PatientRecord, id); }},
    };
    for (const auto &[progId, create] : table)
        if (!create(progId)) {
            cannotCreate(progId);
            return false;
        }
    return true;
}

void mdiORMenu::wireComponents()
{
    components::SharedComponents &c = core::sharedComponents();
    const core::Session &s = core::session();
    db::Connection &connection = c.CurrentUser->sqlconnection();
    c.IcdSearch->setActiveConnection(&connection);
    if (s.SystemSettings.ShowCF4())
        c.Cf4Form = &c.CurrentUser->KORVEXCLASSES().clsCF4();
    c.CodeSearch->setMTS_Server(s.HospitalInfo.MTSServerName);
    c.CodeSearch->setSearchMode(true);
    c.CodeSearch->Initialize_Classes();
    c.CodeSearch->setConnection(connection);
    c.CodeSearch->setCompanyName(s.HospitalInfo.Company);
    runInitialisationChain(initialisationChain(c, connection, s.HospitalInfo.MTSServerName, s.HospitalInfo.Bygeneric));
    c.CurrentUser->KORVEXCLASSES().setUseClasses(true);
    c.CurrentUser->KORVEXCLASSES().initwithdb();
}

void mdiORMenu::SetAffiliatedOnly(bool flag)
{
    // A failure leaves the code search as it was and keeps start-up going; the log keeps the reason.
    try {
        if (core::session().SystemSettings.SearchAffiliatedOnly() && core::sharedComponents().CodeSearch)
            core::sharedComponents().CodeSearch->setAffiliatedOnly(flag);
    } catch (const std::exception &e) {
        qWarning("Affiliated-only search not set: %s", e.what());
    }
}

QString mdiORMenu::serverText() const
{
    const core::clsSettings &settings = core::session().SystemSettings;
    const QString server = core::sharedComponents().CurrentUser->servername();
    if (!settings.HideServerIP())
        return server;
    if (server == settings.LiveServer())
        return QStringLiteral("LIVE SERVER");
    if (server == settings.TestServer())
        return QStringLiteral("TEST SERVER");
    return QStringLiteral("UNKNOWN SERVER");
}

void mdiORMenu::fillStatusBar()
{
    const auto &user = core::sharedComponents().CurrentUser;
    StbEr[1]->setText(user->Initial());
    StbEr[2]->setText(user->EmployeeName());
    StbEr[6]->setToolTip(
        QLocale(QLocale::English).toString(core::session().ServerDate.date(), QStringLiteral("dddd, MMMM d, yyyy")));
    StbEr[7]->setText(StbEr[7]->text() + QStringLiteral(" : ") + serverText());
}

// ---------------------------------------------------------------------------------------------------
// After start-up

void mdiORMenu::Timer1_Timer()
{
    Timer1->stop();
    {
        frmSplash splash(this);
        ui::execModal(splash);
    }
    ui::attempt(this, [this] { core::screens().open(PatientListForm, this); });
    tmrNotice->start();
    tmrNotice_Timer();
    if (core::session().SystemSettings.NotifyRevokedRequests()) {
        tmrRevokedRequests->start();
        tmrRevokedRequests_Timer();
    } else {
        tmrRevokedRequests->stop();
    }
    ui::attempt(this, [this] {
        if (core::CheckHolidayToday())
            ui::showMessage(this, core::session().HolidayGreeting, core::session().HolidayName, ui::Icon::Information);
    });
}

bool mdiORMenu::event(QEvent *event)
{
    // The first showing counts as an activation even where no window manager activates the window.
    if (event->type() == QEvent::WindowActivate || (event->type() == QEvent::Show && !m_shownOnce)) {
        m_shownOnce = true;
        Form_Activate();
    }
    // A window manager tells the frame's size only after the window shows, and moves the window then.
    if (!m_fittedToFrame && (event->type() == QEvent::Move || event->type() == QEvent::Show))
        fitIntoScreen();
    return QMainWindow::event(event);
}

void mdiORMenu::fitIntoScreen()
{
    const QWindow *handle = windowHandle();
    const QScreen *screen = handle ? handle->screen() : nullptr;
    const QMargins frame = handle ? handle->frameMargins() : QMargins();
    if (!screen || frame.isNull())
        return;
    m_fittedToFrame = true;
    const QRect area = screen->availableGeometry();
    resize(size().boundedTo(area.size().shrunkBy(frame)));
    const QSize outer = size().grownBy(frame);
    move(std::clamp(x(), area.left(), area.right() + 1 - outer.width()),
         std::clamp(y(), area.top(), area.bottom() + 1 - outer.height()));
}

void mdiORMenu::Form_Activate()
{
    if (!m_loaded || m_shutDown)
        return;
    try {
        core::ShowNextChargeSlip();
        m_activateFailed = false;
    } catch (const std::exception &e) {
        // Closing the box activates this window again: a failure stays reported once, until a read
        // succeeds, or each box would bring the next.
        if (m_activateFailed)
            return;
        m_activateFailed = true;
        core::ShowErrorMessage(e, this);
    }
}

// ---------------------------------------------------------------------------------------------------
// Shut-down

void mdiORMenu::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    event->accept();
}

void mdiORMenu::Form_Unload()
{
    if (m_shutDown)
        return;
    m_shutDown = true;
    m_unloaded = true;
    for (QTimer *t : std::as_const(m_timers))
        t->stop();
    m_stationLogRetry->stop();
    core::setStationLogQueueObserver(nullptr);
    core::SetNextChargeSlipDisplay({});
    db::setServerAnswerObserver(nullptr);
    // The other forms close first: they may still use the components and the connection released below.
    // A child window that comes to the front as the others close tells its form nothing: the form would
    // read again through a connection that is about to go.
    for (QMdiSubWindow *window : m_mdiArea->subWindowList())
        window->blockSignals(true);
    core::UnloadAllForms(*this);

    components::SharedComponents &c = core::sharedComponents();
    const core::Session &s = core::session();
    if (s.SessionStarted) {
        for (components::NursingActivityComponent *nursing :
             std::initializer_list<components::NursingActivityComponent *>{c.NurseResults.get(), c.NurseRequests.get(),
                                                                          c.NurseConfinement.get(),
                                                                          c.NurseConfinementResults.get()})
            if (nursing)
                nursing->Class_Terminate();
        c.NurseResults.reset();
        c.NurseRequests.reset();
        c.NurseConfinement.reset();
        c.NurseConfinementResults.reset();
        Agent1->Unload();
    }
    // Nothing may read through the connection once its owner, the login component, is gone.
    reports::setContext({});
    if (c.CurrentUser && c.CurrentUser->Connected() && s.connection == &c.CurrentUser->sqlconnection()) {
        core::session().connection = nullptr;
        core::session().CurrentUser = {};
    }
    c.PatientSearch.reset();
    c.DrugCatalog.reset();
    c.PharmacyDrugList.reset();
    c.ChargeDrugList.reset();
    c.KeyPressFilter.reset();
    c.CurrentUser.reset();
    c.CodeSearch.reset();
    c.IcdSearch.reset();
    c.RvsLookup.reset();
    c.PatientRecord.reset();
    c.IssuedMedicines.reset();
    c.ChargeSlipList.reset();
    c.Cf4Form = nullptr;
    m_biopsyRequester.reset();
    m_instanceLock.reset();
}

} // namespace shell
