// The main window's start-up: the sign-in, the checks that refuse a start, the configuration, the
// in-house components created and wired, the status bar filled, and the first screens after it.
#include "mdiORMenu.h"

#include "AgentCharacter.h"
#include "ChargeLookups.h"
#include "ComponentFactory.h"
#include "Connection.h"
#include "ErrorBox.h"
#include "HospitalConfiguration.h"
#include "InitialisationChain.h"
#include "MenuCommands.h"
#include "MessageBox.h"
#include "ProcessState.h"
#include "ReportEngine.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "SharedComponents.h"
#include "StationLog.h"
#include "frmSplash.h"
#include "modGlobals.h"

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QLockFile>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace shell {

namespace {

const QString Notification = QStringLiteral("Notification");
const QString Warning = QStringLiteral("Warning");

// Creates a component by its identifier and puts it in the slot only if it really is a T. When the
// factory returns null or an object of another type, the result is false, the slot keeps what it
// had, and the unique_ptr deletes the unwanted object.
template<class T>
bool createAs(const components::ComponentFactory &factory, std::unique_ptr<T> &slot, const QString &progId)
{
    std::unique_ptr<components::Component> created = factory.create(progId);
    // qobject_cast accepts a null pointer and returns null, so a failed creation and a wrong type
    // share the one test below.
    T *typed = qobject_cast<T *>(created.get());
    if (!typed)
        return false;
    // Ownership is given up here and taken by the slot on the next line. Without the release two
    // owners would delete the same object.
    created.release();
    slot.reset(typed);
    return true;
}

} // namespace

bool mdiORMenu::Load_AgentCharacter()
{
    return Agent1->Load(QStringLiteral("merlin"), QDir(m_env.programFolder).filePath(QStringLiteral("merlin.acs")));
}

// The message is modal and comes before the unload, so the window still exists as its parent. The
// caller must return LoadResult::Unloaded straight afterwards, because this method does not stop
// Form_Load by itself.
void mdiORMenu::refuse(const QString &text, const QString &title)
{
    ui::showMessage(this, text, title, ui::Icon::Critical);
    Form_Unload();
}

// Runs the start in a fixed order: instance lock, sign-in, required files, settings, maintenance
// check, components, menus and timers. Unloaded means a check refused the start, Ended means a
// component could not be created, Started means the window is ready. Only code run through step
// survives an exception; elsewhere an exception leaves this method.
mdiORMenu::LoadResult mdiORMenu::Form_Load()
{
    core::Session &s = core::session();
    components::SharedComponents &c = core::sharedComponents();
    // A run-time error in a step shows the common error box and the next step runs.
    const auto step = [this](const auto &run) { ui::attempt(this, run); };

    // Stays false through all the refusals below and turns true only once the maintenance check
    // has passed, so the flag tells a refused start from a real session.
    s.SessionStarted = false;
    m_instanceLock = std::make_unique<QLockFile>(m_env.instanceLockPath);
    // A wait of 0 makes the attempt return at once instead of blocking until the other copy ends.
    // The lock object is a member, so the lock is held after this method returns.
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

    // The user component comes before the others because the connection, the employee data and the
    // server name used further down are all taken from it.
    if (!createAs(*m_env.factory, c.CurrentUser, QStringLiteral("Ostrevan.clsCurrentuser")))
        return cannotCreate(QStringLiteral("Ostrevan.clsCurrentuser"));
    // The department code, parent window and refusal handler are set before showmain(), so they
    // are in place when the sign-in runs. If the sign-in throws, the error is shown and the
    // Connected() test that follows still decides whether to go on.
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
    // The session keeps a pointer to the connection that the user component hands out, so it is
    // set only after a successful sign-in and must not be used once that component is gone.
    s.connection = &c.CurrentUser->sqlconnection();
    s.CurrentUser = {c.CurrentUser->EmployeeCode(), c.CurrentUser->EmployeeName(), c.CurrentUser->Initial(),
                     c.CurrentUser->PasswordDeptCode()};

    // The character file and the background picture are tested after the sign-in but before any
    // setting is read, and either one missing ends the start.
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
    // Must come before the report context, the maintenance check, the choice of pharmacy list and
    // the menu visibility, since they read the hospital information or settings from the session.
    core::LoadHospitalSettings();
    reports::setContext({s.connection, s.HospitalInfo.Company, s.HospitalInfo.Address1, m_mdiArea});

    if (s.SystemSettings.ModuleUnderMaintenance()) {
        ui::showMessage(this, s.SystemSettings.ModuleMaintenanceMsg(), Notification, ui::Icon::Critical);
        Form_Unload();
        return LoadResult::Unloaded;
    }
    s.SessionStarted = true;

    // Set here as constants before the log-in row is written, because that row carries the station
    // code. The assessment command later queries departments with the same value.
    s.StationCode = QStringLiteral("OR");
    s.StationName = QStringLiteral("Operating Room");
    // The three parts are joined with dots, so major 3, minor 4 and micro 1 give "3.4.1". The text
    // is used in the window title and in the log-in row.
    const QString version = QStringLiteral("%1.%2.%3")
                                .arg(m_env.version.majorVersion())
                                .arg(m_env.version.minorVersion())
                                .arg(m_env.version.microVersion());
    setWindowTitle(QStringLiteral("Korvex - Operating Room ") + version);
    core::setStationLogQueueObserver([this](int pending) { showStationLogQueue(pending); });
    // The observer above reports later changes; this call shows the rows that are already waiting
    // when the window starts.
    showStationLogQueue(core::PendingStationLogRows());
    // A save of any charge screen of this workstation shows the next number here.
    core::SetNextChargeSlipDisplay([label = QPointer<QLabel>(lblCS1)](const QString &number) {
        // The handler is stored outside the window and may be called after the label has been
        // destroyed. The QPointer is null by then and the number is dropped.
        if (label) {
            label->clear();
            label->setText(number);
        }
    });
    // The argument is inverted: the label is a warning, visible while the server does not answer
    // and hidden while it does.
    db::setServerAnswerObserver([this](bool answering) { lblServerState->setVisible(!answering); });
    step([&] {
        const QString employee = c.CurrentUser->EmployeeCode();
        core::WriteStationLog(employee, QStringLiteral("Log In: Version: ") + version, employee, s.StationCode);
    });
    // Places the character in the bottom right corner. On a 1920 by 1080 screen, a figure of 128
    // by 128 goes to 1792, 952. Without a primary screen it stays where it is.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        Agent1->MoveTo(screen->geometry().width() - Agent1->width(), screen->geometry().height() - Agent1->height());
    step([this] { fillStatusBar(); });
    step([&] { c.CurrentUser->sqlconnection().setCommandTimeout(120); });
    m_helpFile = QDir(m_env.programFolder).filePath(QStringLiteral("Reports/OR.Hlp"));

    // createComponents has already shown the message and ended the program, so nothing more is
    // started here.
    if (!createComponents())
        return LoadResult::Ended;
    // Must follow createComponents, because the wiring dereferences the component slots without
    // testing them.
    step([this] { wireComponents(); });

    // Trimmed so that a client code padded with blanks still matches the comparisons below.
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
        // Starting the timer alone would delay the first check by a full interval, so the handler
        // is also called once directly.
        tmrLBAbnormal->start();
        tmrLBAbnormal_Timer();
    } else {
        tmrLBAbnormal->stop();
    }
    // The splash and the first screens are left to this timer, so they appear after this method
    // has returned and the event loop delivers the tick.
    Timer1->start();
    m_loaded = true;
    return LoadResult::Started;
}

// Used for components the program can't run without. It always returns Ended, so Form_Load can
// return its result directly. Both flags are set before endProgram is called, so code that runs
// while the program ends already finds the window marked as unloaded and shut down.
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

// Fills the shared slots one by one and returns false at the first failure. Components made before
// the failure stay in their slots. Keep the order of the table when adding a row.
bool mdiORMenu::createComponents()
{
    components::SharedComponents &c = core::sharedComponents();
    const components::ComponentFactory &f = *m_env.factory;
    const bool byGeneric = core::session().HospitalInfo.Bygeneric;
    // With the generic setting on, the pharmacy list is Olbrethan.clsListGeneric. With it off, it
    // is Valdrune.clsListDrugs, the identifier also used for ChargeDrugList, so the factory is
    // then asked for it twice and the two slots are filled separately.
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
    // cannotCreate gets the identifier of the failing row, so the message names the exact
    // component.
    for (const auto &[progId, create] : table)
        if (!create(progId)) {
            cannotCreate(progId);
            return false;
        }
    return true;
}

// Form_Load runs this whole method as one step, so an exception in any call skips all the wiring
// after it while the start goes on. Each component used here must exist already.
void mdiORMenu::wireComponents()
{
    components::SharedComponents &c = core::sharedComponents();
    const core::Session &s = core::session();
    db::Connection &connection = c.CurrentUser->sqlconnection();
    c.IcdSearch->setActiveConnection(&connection);
    // If the setting is off, Cf4Form is left untouched. When set, it points to an object obtained
    // from the user component and does not own it.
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

// Does nothing unless the setting is on and the code search exists, so the flag passed in has no
// effect for hospitals without that setting.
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

// Unless the setting hides it, the server's own name is returned. Otherwise the name is compared
// exactly with the live and then the test server. A name equal to both counts as live, and one
// that matches neither gives "UNKNOWN SERVER", so the real name is not revealed.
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

// Needs a signed-in user, as the pointer is not tested, and the settings loaded for serverText().
void mdiORMenu::fillStatusBar()
{
    const auto &user = core::sharedComponents().CurrentUser;
    StbEr[1]->setText(user->Initial());
    StbEr[2]->setText(user->EmployeeName());
    // The English locale is fixed, so day and month names do not change with the workstation's
    // regional settings.
    StbEr[6]->setToolTip(
        QLocale(QLocale::English).toString(core::session().ServerDate.date(), QStringLiteral("dddd, MMMM d, yyyy")));
    // Appends to the text already in the panel, so this must run only once. A panel reading
    // "Server" becomes "Server : LIVE SERVER", and a second run would add the server again.
    StbEr[7]->setText(StbEr[7]->text() + QStringLiteral(" : ") + serverText());
}

// Runs once after start-up: splash, patient list, first notice check, then the holiday greeting.
// The patient list and the greeting have separate attempts, so an error in one does not stop the
// other.
void mdiORMenu::Timer1_Timer()
{
    // Stopped first, because the modal splash runs its own event loop and a repeating timer could
    // fire again there and start this method a second time.
    Timer1->stop();
    {
        // The inner block destroys the splash before the patient list opens.
        frmSplash splash(this);
        ui::execModal(splash);
    }
    ui::attempt(this, [this] { core::screens().open(PatientListForm, this); });
    // The notice check runs at once and then on each tick. The revoked-requests check works the
    // same way, but only if its setting is on.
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

} // namespace shell
