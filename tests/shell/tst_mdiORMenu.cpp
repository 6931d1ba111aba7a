/*
 * Qt Test cases that drive the main window mdiORMenu from start-up to exit, against a test
 * database and a temporary program folder. init() seeds one user, one hospital row and one charge
 * slip, and cleanup() takes the state down again. A typical case queues the dialogs and boxes it
 * expects in a MessageScript, builds the window from environment(), calls Form_Load(), then checks
 * script.done(), the widgets, the session and the database rows. Expectations have to be queued
 * before the call that raises the box. The session, the shared components and the screen registry
 * are process-wide, so cases reach them through core:: and rely on the resets in init() and
 * cleanup().
 */
#include "AccessCodes.h"
#include "AgentCharacter.h"
#include "ComponentFactory.h"
#include "Connection.h"
#include "MessageScript.h"
#include "RecordingReportOutput.h"
#include "ProcedureRegistry.h"
#include "ProgramFolder.h"
#include "ScopedScreen.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "ProcessState.h"
#include "SharedComponents.h"
#include "StationLog.h"
#include "SystemConfiguration.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "UserValidationScript.h"
#include "frmLogin.h"
#include "frmSplash.h"
#include "frmTransaction_UserValidation.h"
#include "MainMenuItems.h"
#include "mdiORMenu.h"
#include "modEncryption.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

using shell::mdiORMenu;

namespace {

// Second argument of expectMessage(). The holiday greeting and the exit question pass their own
// text instead.
const QString Notification = QStringLiteral("Notification");
const QString Warning = QStringLiteral("Warning");

// Builds the handler that fills in the login window: it types into the two fields found by object
// name and clicks OK. An empty user types nothing, so the window keeps the user ID it opened with.
std::function<void(components::frmLogin &)> signIn(const QString &user, const QString &code)
{
    // Captured by copy, because the handler runs later, when the dialog opens, and the caller's
    // temporary strings are gone by then.
    return [user, code](components::frmLogin &window) {
        QTest::keyClicks(window.findChild<QLineEdit *>(QStringLiteral("txtUserID")), user);
        QTest::keyClicks(window.findChild<QLineEdit *>(QStringLiteral("txtAccessCode")), code);
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
    };
}

// Uses the user and code that init() stores, so the sign-in succeeds. Queue it before Form_Load(),
// which opens the dialog.
void expectSignIn(MessageScript &script)
{
    script.expectDialog<components::frmLogin>(signIn(QStringLiteral("RN100"), QStringLiteral("Secret7")));
}

// Every installed component but one.
components::ComponentFactory factoryWithout(const QString &missing)
{
    // Each entry hands creation on to the installed factory under the same id. A name that matches
    // no id leaves the set complete, which the histopathology test uses to get a full copy it can
    // add to.
    components::ComponentFactory f;
    for (const QString &id : components::ComponentFactory::installed().progIds())
        if (id != missing)
            f.add(id, [id] { return components::ComponentFactory::installed().create(id); });
    return f;
}

// What a registered screen opener was handed.
struct Opened
{
    // Stays 0 when the screen is not opened, which is how the refusal cases are checked.
    int count = 0;
    // Borrowed pointer, kept to be compared with the window's address.
    QWidget *parent = nullptr;
    // The values handed to the screen as it opens. Empty means that the screen was opened with
    // nothing set.
    core::ScreenProperties properties;
};

} // namespace

// Qt Test runs the private void slots without parameters as tests. A slot ending in _data fills
// the table for the slot of the same name, which then runs once per row, with init() before it and
// cleanup() after it.
class tst_mdiORMenu : public QObject
{
    Q_OBJECT

    TestDatabase m_db;
    // One folder for the whole test object, not one per test. The missing-file rows delete files
    // from it, three of them the same merlin.acs, so they rely on init() calling prepare() again.
    QTemporaryDir m_folder;
    // Counts calls of the endProgram callback, so that a test can see the program being ended
    // while the test process goes on.
    int m_endProgram = 0;

    // Start-up settings for a window under test. The factory is passed as a plain pointer, so a
    // caller's own factory must be declared before the window and outlive it.
    shell::StartupEnvironment environment(const components::ComponentFactory *factory = nullptr)
    {
        shell::StartupEnvironment env = program_folder::environment(m_folder);
        // This version shows up again in the expected window title and in the sign-in log row,
        // both as 8.0.160; change the three together.
        env.version = QVersionNumber(8, 0, 160);
        env.factory = factory ? factory : &components::ComponentFactory::installed();
        // Captures this, so the window must not outlive the test object.
        env.endProgram = [this] { ++m_endProgram; };
        return env;
    }

    // Adds one setup row and does not replace an existing one. The result is returned for the
    // caller to wrap in QVERIFY, and the row has to be there before Form_Load() for start-up to
    // see it.
    bool setting(const QString &field, const QString &value, const QString &description = {})
    {
        return m_db.insert(QStringLiteral("STATION..tbNurseSetup"), {{QStringLiteral("Field"), field},
                                                                    {QStringLiteral("value"), value},
                                                                    {QStringLiteral("Description"), description}});
    }

    // Called once per test, from init(). Cases that need another client change clientname on this
    // row with an UPDATE, so that there is still one hospital row.
    bool hospital(const QString &client, bool byGeneric = false)
    {
        return m_db.insert(QStringLiteral("PATIENT_DATA..tbHospitalInfo"),
                           {{QStringLiteral("Company"), QStringLiteral("Riverside Medical Center")},
                            {QStringLiteral("clientname"), client},
                            {QStringLiteral("Bygeneric"), byGeneric}});
    }

    // Counts the whole log table. A successful start-up writes one row, so counts taken after
    // sign-in begin at 1.
    int logRows() { return m_db.count(QStringLiteral("STATION..tbStationLogs")); }

    // The rights go to RN100, the user that expectSignIn() signs in. Rights are a text list split
    // by bars, as in "|9|13".
    bool grantSignedInUser(const QString &rights)
    {
        return m_db.insert(QStringLiteral("STATION..tbNurseUserRights"),
                           {{QStringLiteral("EmployeeID"), QStringLiteral("RN100")},
                            {QStringLiteral("EmployeeRights"), rights}});
    }

    // Records each opening of the form.
    static void watch(const QString &form, Opened &opened)
    {
        // The opener keeps a reference to the caller's Opened, so it must not run after that test
        // function has returned. A count of 1 also proves that the screen was not opened twice.
        core::screens().add(form, [&opened](QWidget *parent, const core::ScreenProperties &properties) {
            ++opened.count;
            opened.parent = parent;
            opened.properties = properties;
        });
    }

    // The charging departments of the hospital database, on the signed-in connection: those of the
    // station asked for, in a fixed order that is not the order of their codes.
    static void installChargingCodes(QVariantList &stationsAsked)
    {
        // The session has a connection once sign-in has succeeded, so call this after
        // signInWindow().
        db::Connection &c = *core::session().connection;
        // The new registry starts from the connection's present procedures, so adding one does not
        // take away the others.
        auto registry = std::make_shared<db::ProcedureRegistry>(c.procedures());
        registry->add(QStringLiteral("STATION..sp_OR_ChargingCodes"), {db::param(QStringLiteral("StationCode"))},
                      db::ProcAccess::Reads, [&stationsAsked](db::Connection &, const QVariantList &args) {
                          // Records the station before answering, so a test can check both how
                          // often the procedure ran and with which station. value(0) gives an
                          // invalid variant rather than failing when no argument was passed.
                          stationsAsked.append(args.value(0));
                          if (args.value(0).toString() != QLatin1String("OR"))
                              return db::ResultSet::fromRows({QStringLiteral("RevenueID"), QStringLiteral("ItemName")}, {});
                          // The third row has no item name.
                          // assessmentEntryGetsTheStationsDepartments() expects that null to reach
                          // the screen as an empty string, and the three rows to arrive in this
                          // order.
                          return db::ResultSet::fromRows({QStringLiteral("RevenueID"), QStringLiteral("ItemName")},
                                                         {{QStringLiteral("ORM"), QStringLiteral("OR Medicines")},
                                                          {QStringLiteral("ANS"), QStringLiteral("Anesthesia")},
                                                          {QStringLiteral("CSR"), QVariant()}});
                      });
        // The connection is handed the finished registry in one step, after the procedure has been
        // added to it.
        c.setProcedures(registry);
    }

    // Signs in and reports success as a bool, because a QVERIFY inside a helper would leave the
    // helper and not the test. The script is empty again afterwards, so the caller can go on
    // queueing what its own steps raise.
    static bool signInWindow(MessageScript &script, mdiORMenu &window)
    {
        expectSignIn(script);
        return window.Form_Load() == mdiORMenu::LoadResult::Started && script.done();
    }

private Q_SLOTS:
    // Runs before each test and each data row. The process state is reset first, so nothing of an
    // earlier session is left when the new database opens.
    void init()
    {
        core::resetProcessState();
        QVERIFY(m_db.open());
        // Stored before EncipherAccessCode() is called on the same database below; keep that
        // order.
        QVERIFY(validation::storeCipherConfiguration(m_db));
        // These names are what the status bar test expects to see: the initials RTL in one panel
        // and "Lagman, Rosa Tan" in another.
        QVERIFY(m_db.insert(QStringLiteral("PASSWORD..tbpasswordmain"),
                            {{QStringLiteral("EmployeeID"), QStringLiteral("RN100")},
                             {QStringLiteral("LastName"), QStringLiteral("Lagman")},
                             {QStringLiteral("FirstName"), QStringLiteral("Rosa")},
                             {QStringLiteral("MiddleName"), QStringLiteral("Tan")},
                             {QStringLiteral("Initial"), QStringLiteral("RTL")},
                             {QStringLiteral("originaldepartment"), QStringLiteral("29")}}));
        // The code is stored enciphered, while signIn() types the plain text, so each sign-in in
        // these tests also runs the comparison of the two.
        QVERIFY(hospital_db::storeAccessCode(m_db.conn(), QStringLiteral("RN100"),
                                             components::EncipherAccessCode(m_db.conn(), QStringLiteral("Secret7")), 1000));
        // The number that lblCS1 must show after Form_Activate() has read this table.
        QVERIFY(m_db.insert(QStringLiteral("STATION..tbORChargeSlip"), {{QStringLiteral("Chargeslip"), 4127}}));
        // The DEMO client gets none of the client-specific menu items, which makes it the neutral
        // starting point for the tests.
        QVERIFY(hospital(QStringLiteral("DEMO")));
        QVERIFY(program_folder::prepare(m_folder, m_db));
        // The test object is shared by all tests, so a count left by one would otherwise carry
        // over to the next.
        m_endProgram = 0;
    }

    // Qt Test also calls this after a failed test. The session may hold a pointer to a connection
    // that belongs to m_db, so the process state is reset before the database is closed.
    void cleanup()
    {
        program_folder::release();
        core::resetProcessState();
        m_db.close();
    }

    // The lock is tested before anything else in start-up: no sign-in is queued here, so a login
    // window would be an unexpected dialog.
    void secondInstanceIsRefusedBeforeSignIn()
    {
        // Takes the lock file under the name the window uses. A second QLockFile object fails on a
        // held lock even within one process, so no second process is needed.
        QLockFile running(m_folder.filePath(QStringLiteral("surgivant.lock")));
        // Zero means do not wait: the lock is either free now or the test fails.
        QVERIFY(running.tryLock(0));
        MessageScript script;
        script.expectMessage(QStringLiteral("Surgivant is already running."), Notification, ui::Icon::Critical);
        mdiORMenu window(environment());
        QCOMPARE(window.Form_Load(), mdiORMenu::LoadResult::Unloaded);
        QVERIFY(script.done());
        QVERIFY(window.isUnloaded());
        // No login component was created, so the refusal came before the components.
        QVERIFY(!core::sharedComponents().CurrentUser);
    }

    // A lock can fail because another copy holds it or because its file cannot be created. The
    // first case refuses the start; this test keeps the second from doing the same.
    void lockThatCannotBeWrittenIsNoRunningCopy()
    {
        MessageScript script;
        expectSignIn(script);
        shell::StartupEnvironment env = environment();
        // The folder in this path does not exist, so the lock file cannot be created there.
        env.instanceLockPath = m_folder.filePath(QStringLiteral("no such folder/surgivant.lock"));
        mdiORMenu window(env);
        QCOMPARE(window.Form_Load(), mdiORMenu::LoadResult::Started);
        QVERIFY(script.done());
    }

    // Covers the login window being closed without a sign-in: one warning, the window unloaded,
    // and no row in the station log.
    void failedSignInClosesWithoutLogRow()
    {
        MessageScript script;
        // reject() closes the dialog as Cancel or Esc would, with nothing typed.
        script.expectDialog<components::frmLogin>([](components::frmLogin &window) { window.reject(); });
        script.expectMessage(QStringLiteral("Login failed."), Warning, ui::Icon::Critical);
        mdiORMenu window(environment());
        QCOMPARE(window.Form_Load(), mdiORMenu::LoadResult::Unloaded);
        QVERIFY(script.done());
        QCOMPARE(logRows(), 0);
        // The lock goes with the window, so the next start is not taken for a second copy.
        QLockFile again(m_folder.filePath(QStringLiteral("surgivant.lock")));
        // The window object is still in scope here, so this succeeds only if unloading gave the
        // lock back; the destructor has not run yet.
        QVERIFY(again.tryLock(0));
    }

    // Each row names a file to take away and what to put in its place. Empty content means that
    // the file stays missing; otherwise an unusable file of the same name is written.
    void missingFileStopsBeforeTheConfiguration_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        const QString character = QStringLiteral("There's something wrong with Microsoft Agent Merlin.\r\n\r\n"
                                                 "Please make sure he's not missing.");
        const QString picture = QStringLiteral("The file 'Main Menu1.jpg' is missing.\r\n\r\nPlease notify your IT administrator.");
        QTest::newRow("no character file") << "merlin.acs" << QByteArray() << character;
        QTest::newRow("not a character file") << "merlin.acs" << QByteArray("MZ\x90\x00garbage") << character;
        // The header, name and size are there but no colours, so finding a well-formed beginning
        // is not enough for the character to be accepted.
        QTest::newRow("character without colours")
            << "merlin.acs" << QByteArray("SURGIVANT CHARACTER 1\nname=merlin\nwidth=64\nheight=64\n") << character;
        QTest::newRow("no picture") << "Main Menu1.jpg" << QByteArray() << picture;
        // The file exists but cannot be read as an image, and the user gets the same text as for a
        // missing one.
        QTest::newRow("picture not an image") << "Main Menu1.jpg" << QByteArray("not a jpeg") << picture;
    }
    // Both files are looked at after sign-in and before the hospital data is read. The test fixes
    // that order by checking that the session is still empty when the window has closed.
    void missingFileStopsBeforeTheConfiguration()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        // remove() must succeed, so a misspelt file name in the table fails here instead of
        // leaving the good file in place.
        QVERIFY(QFile::remove(m_folder.filePath(file)));
        // The QFile closes at the end of this block, which puts the content on disk before the
        // window looks for it.
        if (!content.isEmpty()) {
            QFile f(m_folder.filePath(file));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        MessageScript script;
        expectSignIn(script);
        script.expectMessage(message, Warning, ui::Icon::Critical);
        mdiORMenu window(environment());
        QCOMPARE(window.Form_Load(), mdiORMenu::LoadResult::Unloaded);
        QVERIFY(script.done());
        // An empty company and an invalid server date show that start-up stopped before it filled
        // the session.
        QVERIFY(core::session().HospitalInfo.Company.isEmpty());
        QVERIFY(!core::session().ServerDate.isValid());
        QCOMPARE(logRows(), 0);
    }

    // Maintenance is found after sign-in, so the user signs in first and is then shown the box and
    // sent away. No log row is written for that.
    void maintenanceShowsItsTextAndCloses()
    {
        // The value switches maintenance on, and the description of the same row is the text shown
        // in the box.
        QVERIFY(setting(QStringLiteral("ORUnderMaintenance"), QStringLiteral("1"), QStringLiteral("Back at noon.")));
        MessageScript script;
        expectSignIn(script);
        script.expectMessage(QStringLiteral("Back at noon."), Notification, ui::Icon::Critical);
        mdiORMenu window(environment());
        QCOMPARE(window.Form_Load(), mdiORMenu::LoadResult::Unloaded);
        QVERIFY(script.done());
        // The session is not marked as started, which is why the shut-down below behaves
        // differently from the one in exitApplicationAsksFirst().
        QVERIFY(!core::session().SessionStarted);
        QCOMPARE(logRows(), 0);
        // Shut-down ran without a started session, so it left the character alone.
        QVERIFY(window.agent()->isLoaded());
        // The login component was created for the sign-in, so finding it gone shows that closing
        // released it.
        QVERIFY(!core::sharedComponents().CurrentUser);
    }

    // The full successful start-up, checked in four places: the window's own texts, the log row,
    // the session and the connections of the shared components.
    void startUpFillsCaptionStatusBarAndSignInRow()
    {
        MessageScript script;
        expectSignIn(script);
        mdiORMenu window(environment());
        QCOMPARE(window.Form_Load(), mdiORMenu::LoadResult::Started);
        QVERIFY(script.done());

        QCOMPARE(window.windowTitle(), QStringLiteral("Korvex - Operating Room 8.0.160"));
        // Finds a label by its object name, so renaming one of these labels in the window breaks
        // the checks below.
        const auto panel = [&window](const char *name) {
            return window.findChild<QLabel *>(QString::fromLatin1(name))->text();
        };
        QCOMPARE(panel("ID"), QStringLiteral("USER'S INITIAL "));
        QCOMPARE(panel("User"), QStringLiteral("RTL"));
        // Built from three columns as last name, comma, first name, middle name.
        QCOMPARE(panel("Menu"), QStringLiteral("Lagman, Rosa Tan"));
        QCOMPARE(panel("servername"), QStringLiteral("Server Name : ") + m_db.settings().serverName());
        // The expected text comes from the server date in the session, not from the local clock,
        // and uses English names whatever the machine's locale. The date 2026-12-01 would read
        // "Tuesday, December 1, 2026".
        QCOMPARE(window.findChild<QLabel *>(QStringLiteral("Date"))->toolTip(),
                 QLocale(QLocale::English).toString(core::session().ServerDate.date(), QStringLiteral("dddd, MMMM d, yyyy")));

        QCOMPARE(logRows(), 1);
        // Joins four columns with slashes so that one comparison covers them. A sign-in concerns
        // no patient, and the user ID stands in the Idnum column as well.
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT Idnum || '/' || UserID || '/' || Remarks || '/' || StationID "
                                            "FROM STATION..tbStationLogs")).toString(),
                 QStringLiteral("RN100/RN100/Log In: Version: 8.0.160/OR"));

        const core::Session &s = core::session();
        QVERIFY(s.SessionStarted);
        QCOMPARE(s.StationCode, QStringLiteral("OR"));
        QCOMPARE(s.HospitalInfo.Company, QStringLiteral("Riverside Medical Center"));
        // The help file is looked for in the Reports folder below the program folder.
        QCOMPARE(window.helpFile(), QDir(m_folder.path()).filePath(QStringLiteral("Reports/OR.Hlp")));

        // Wired: the components work on the signed-in connection.
        components::SharedComponents &c = core::sharedComponents();
        // Compares addresses: the components must work on the session's own connection object, not
        // on another one to the same database.
        QCOMPARE(c.IcdSearch->ActiveConnection(), s.connection);
        QCOMPARE(&c.RvsLookup->connection(), s.connection);
        QCOMPARE(&c.ChargeSlipList->connection(), s.connection);
        QVERIFY(!c.ChargeDrugList->DrugsORCSR());
        QVERIFY(c.CurrentUser->KORVEXCLASSES().UseClasses());

        // The window is not shown in this test, so the activation handler is called directly. It
        // reads the charge slip number stored by init().
        window.Form_Activate();
        QCOMPARE(window.findChild<QLabel *>(QStringLiteral("lblCS1"))->text(), QStringLiteral("4127"));
    }

    // A log row that cannot be written is kept and retried, not lost. The test follows one such
    // row from the failed write, through the notice and its timer, to the table.
    void stationLogRowsThatWaitAreShownUntilWritten()
    {
        MessageScript script;
        mdiORMenu window(environment());
        QVERIFY(signInWindow(script, window));
        auto *notice = window.findChild<QLabel *>(QStringLiteral("lblStationLog"));
        // isHidden() tells whether the label itself was hidden. isVisible() would be false in any
        // case, because the window has not been shown.
        QVERIFY(notice->isHidden());

        db::Connection &c = *core::session().connection;
        // Makes the next statement fail once with a lost connection. That is the insert of the log
        // row below, and later statements work again.
        c.failStatement(1, db::Fault::Once, db::ErrorKind::LostConnection);
        core::WriteStationLog(QStringLiteral("26000112"), QStringLiteral("PRINT"), QStringLiteral("RN100"),
                              QStringLiteral("OR"));
        QVERIFY(!notice->isHidden());
        QCOMPARE(notice->text(),
                 QStringLiteral("1 station log row(s) wait to be written: the database does not answer."));
        // The retry timer runs only while rows wait; the check after the flush expects it to have
        // stopped.
        QVERIFY(window.findChild<QTimer *>(QStringLiteral("tmrStationLog"))->isActive());

        // Calls the retry directly instead of waiting for the timer. The 0 fits the hidden notice
        // and the stopped timer that follow: nothing waits any more.
        QCOMPARE(core::FlushStationLog(c), 0);
        QVERIFY(notice->isHidden());
        QVERIFY(!window.findChild<QTimer *>(QStringLiteral("tmrStationLog"))->isActive());
        // One row from the sign-in and the one that had to wait.
        QCOMPARE(logRows(), 2);
        QVERIFY(script.done());
    }

    // The window remembers that a failed read has been reported. The sequence is: the first
    // failure shows a box, two more stay silent, a success clears the memory, and the next failure
    // shows a box again.
    void failedActivationReadIsReportedOnceUntilAReadSucceeds()
    {
        MessageScript script;
        mdiORMenu window(environment());
        QVERIFY(signInWindow(script, window));
        db::Connection &c = *core::session().connection;
        auto *label = window.findChild<QLabel *>(QStringLiteral("lblCS1"));

        // Closing the box activates the window again; the lost server answers each time with a failure.
        c.failStatement(1, db::Fault::FromThenOn, db::ErrorKind::LostConnection);
        // One box is queued for three failing activations, so a second box would have no
        // expectation to meet it.
        script.expectErrorBox();
        for (int activation = 0; activation < 3; ++activation)
            window.Form_Activate();
        QVERIFY(script.done());

        c.clearFault();
        // Emptied first, so that finding 4127 afterwards proves a new read and not a text left
        // from before.
        label->clear();
        window.Form_Activate();
        QCOMPARE(label->text(), QStringLiteral("4127"));
        QVERIFY(script.done());

        // This failure comes after a successful read, so it must be reported although an earlier
        // one already was.
        c.failStatement(1, db::Fault::Once);
        script.expectErrorBox();
        window.Form_Activate();
        QVERIFY(script.done());
    }

    // The columns say whether the name is hidden and whether it matches the live or the test
    // setting. An empty text stands for the row in which the real server name is shown.
    void hideServerIpChoosesTheServerText_data()
    {
        QTest::addColumn<bool>("hide");
        QTest::addColumn<bool>("live");
        QTest::addColumn<bool>("test");
        QTest::addColumn<QString>("text");
        QTest::newRow("shown") << false << true << false << QString();
        QTest::newRow("live") << true << true << false << "LIVE SERVER";
        QTest::newRow("test") << true << false << true << "TEST SERVER";
        // When both settings name this server, the live one wins, so a doubled setting is not
        // shown as a test server.
        QTest::newRow("both: live first") << true << true << true << "LIVE SERVER";
        QTest::newRow("neither") << true << false << false << "UNKNOWN SERVER";
    }
    void hideServerIpChoosesTheServerText()
    {
        QFETCH(bool, hide);
        QFETCH(bool, live);
        QFETCH(bool, test);
        QFETCH(QString, text);
        const QString server = m_db.settings().serverName();
        QVERIFY(setting(QStringLiteral("HideServerIP"), hide ? QStringLiteral("1") : QStringLiteral("0")));
        QVERIFY(setting(QStringLiteral("LiveServerIP"), live ? server : QStringLiteral("hisdb01")));
        // Exact comparison: the same name in other letters is another server.
        QVERIFY(setting(QStringLiteral("TestServerIP"), test ? server : server.toUpper() + QStringLiteral("X")));
        MessageScript script;
        expectSignIn(script);
        mdiORMenu window(environment());
        QCOMPARE(window.Form_Load(), mdiORMenu::LoadResult::Started);
        QVERIFY(script.done());
        // The prefix stays in all cases; the settings change only the part after it.
        QCOMPARE(window.findChild<QLabel *>(QStringLiteral("servername"))->text(),
                 QStringLiteral("Server Name : ") + (text.isEmpty() ? server : text));
    }

    // Rows give a client code, the settings switched on, and the items that must be visible or
    // hidden afterwards. An item left out of both lists is not checked for that row.
    void menuVisibilityByClientAndSettings_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QStringList>("settingsOn");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("hidden");
        const QStringList none;
        // Items that depend on the client code. The first row expects all of them hidden for a
        // client that has none.
        const QStringList clientMenus{"mnuORMandatory", "mnuAMPickUp", "mnuORCases", "mnuTopCases", "mnuNSD",
                                      "mnuYearlyIncome", "mnuTimeNMotion", "mnuWHOSurgicalSafety", "mnuLabChemistry",
                                      "mnuSurgicalTreatment", "mnuLRForm", "mnuPriceList", "mnuORCensus"};
        // Items that depend on a setup row. They are hidden in the first row with the settings off
        // and shown in the last row with them on, under the same client.
        const QStringList settingMenus{"mnuEquipment", "mnuReprintLab", "mnuDetailedYOLT", "mnuSummaryYOLT", "mnuMarkUp",
                                       "mnuCVOR", "mnuCVORCensus", "mnuCSF", "mnuCSFTemplate", "mnuCF4",
                                       "mnuStocksMonitoring"};
        // Expected hidden in both DEMO rows, so neither having the settings off nor switching them
        // on brings them out.
        const QStringList neverShown{"mnuOpen", "mnuChargeSlip", "mnuPhilhealth", "mnuDOH", "mnuAdmCensus", "mnuCash",
                                     "mnuAssessment", "mnuMSSReferral", "mnuSOA", "mnuBuildFile", "mnuOperationFn"};
        QTest::newRow("other client, settings off")
            << "DEMO" << none
            << QStringList{"mnuCensusOrig", "mnuMonthly", "mnuStat", "mnuDetailed", "mnuSummary", "mnuLedger", "mnuBuild"}
            << clientMenus + settingMenus + neverShown;
        QTest::newRow("ZOVA") << "ZOVA" << none << QStringList{"mnuORMandatory", "mnuAMPickUp"}
                              << QStringList{"mnuORCensus", "mnuSOA", "mnuPriceList"};
        // For this client one census item takes the place of the other: mnuCensusOrig is visible
        // for DEMO and hidden here.
        QTest::newRow("DOLIQ") << "DOLIQ" << none << QStringList{"mnuORCensus"} << QStringList{"mnuCensusOrig"};
        QTest::newRow("FUB") << "FUB" << none
                             << QStringList{"mnuORCases", "mnuTopCases", "mnuNSD", "mnuYearlyIncome", "mnuTimeNMotion"}
                             << QStringList{"mnuORCensus"};
        QTest::newRow("GXE") << "GXE" << none << QStringList{"mnuMonthly", "mnuStat"} << QStringList{"mnuORCensus"};
        QTest::newRow("NEPOX") << "NEPOX" << none
                               << QStringList{"mnuWHOSurgicalSafety", "mnuCountingSheet", "mnuOperativeTechnique",
                                              "mnuLabChemistry", "mnuLabHematology", "mnuLabMicrobiology",
                                              "mnuLabMicroscopic", "mnuLabImmunoSerology"}
                               << QStringList{"mnuSurgicalTreatment"};
        QTest::newRow("XZ") << "XZ" << none
                            << QStringList{"mnuSurgicalTreatment", "mnuConsentTreatment", "mnuSterilizationConsent",
                                           "mnuSpecialTreatment", "mnuPreOp", "mnuFluid", "mnuHourlyMonitoring",
                                           "mnuPreAnesFirst", "mnuSSC", "mnuLRForm"}
                            << QStringList{"mnuLabChemistry"};
        QTest::newRow("KAVIN") << "KAVIN" << none << QStringList{"mnuPriceList"} << QStringList{"mnuORMandatory"};
        // Client codes are compared exactly: ZOVA gets mnuORMandatory and zova does not.
        QTest::newRow("client code in other letters is another client") << "zova" << none << none
                                                                         << QStringList{"mnuORMandatory"};
        // Settings can also take items away. mnuDetailed and mnuSummary are visible in the first
        // row and hidden here, while the two YOLT items appear.
        QTest::newRow("every setting on")
            << "DEMO"
            << QStringList{"ShowEquipmentChargesReport", "ORShowReprintLab", "ShowNewFormatIncomeReport", "UseNewORMarkUp",
                           "EnableCVORTag", "ORPrintCSF", "ORShowCSFTemplate", "ORShowCF4", "ORShowStocksMonitoring"}
            << settingMenus << QStringList{"mnuDetailed", "mnuSummary"} + neverShown;
    }
    void menuVisibilityByClientAndSettings()
    {
        QFETCH(QString, client);
        QFETCH(QStringList, settingsOn);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        // init() has already inserted the hospital row, so the client is changed in place.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET clientname = ?"), {client}));
        for (const QString &key : settingsOn)
            QVERIFY(setting(key, QStringLiteral("1")));
        MessageScript script;
        expectSignIn(script);
        // The histopathology component is not installed here: the common error box, and start-up goes on.
        if (client == QLatin1String("ZOVA"))
            script.expectMessage(QStringLiteral("Cannot create object Sarvoleth.clsBiopsyOrder.\r\n\r\nPlease notify your IT "
                                                "department."),
                                 Notification, ui::Icon::Information);
        mdiORMenu window(environment());
        QCOMPARE(window.Form_Load(), mdiORMenu::LoadResult::Started);
        QVERIFY(script.done());
        for (const QString &name : shown) {
            // Checks that the item exists before asking for its state, so a misspelt name fails
            // with that name in the message instead of crashing.
            QVERIFY2(window.menuItem(name), qPrintable(name));
            // An action's visibility is its own flag, so it can be read although the window has
            // not been shown.
            QVERIFY2(window.menuItem(name)->isVisible(), qPrintable(name + QStringLiteral(" should show")));
        }
        for (const QString &name : hidden) {
            QVERIFY2(window.menuItem(name), qPrintable(name));
            QVERIFY2(!window.menuItem(name)->isVisible(), qPrintable(name + QStringLiteral(" should be hidden")));
        }
        // These three need a chosen patient, so they start disabled whatever the client and
        // settings are.
        for (const char *name : {"mnuLedger", "mnuInfo", "mnuRS"})
            QVERIFY(!window.menuItem(QString::fromLatin1(name))->isEnabled());
    }

    // The signsIn column tells on which side of the login window the component is created. Without
    // the login component no dialog appears at all, and the other two are missed after the user
    // has signed in.
    void componentThatCannotBeCreatedEndsTheProgram_data()
    {
        QTest::addColumn<QString>("progId");
        QTest::addColumn<bool>("signsIn");
        QTest::newRow("login component") << "Ostrevan.clsCurrentuser" << false;
        QTest::newRow("a look-up") << "Zentrova.RVS" << true;
        QTest::newRow("the last one") << "Lumetra.Patient" << true;
    }
    // A missing required component ends the whole program, which gives the result Ended. The other
    // failed starts in these tests close the window and give Unloaded.
    void componentThatCannotBeCreatedEndsTheProgram()
    {
        QFETCH(QString, progId);
        QFETCH(bool, signsIn);
        // Declared before the window, because the environment keeps just its address and the
        // window must be destroyed first.
        const components::ComponentFactory factory = factoryWithout(progId);
        MessageScript script;
        if (signsIn)
            expectSignIn(script);
        script.expectMessage(QStringLiteral("Cannot create object ") + progId + QStringLiteral(". Register this DLL."),
                             Notification, ui::Icon::Information);
        mdiORMenu window(environment(&factory));
        QCOMPARE(window.Form_Load(), mdiORMenu::LoadResult::Ended);
        QVERIFY(script.done());
        // Exactly one call: the end must be requested, and not repeated by the steps that would
        // have followed.
        QCOMPARE(m_endProgram, 1);
        // Nothing is wired and no poll is armed.
        QVERIFY(!window.timer(QStringLiteral("Timer1"))->isActive());
        QVERIFY(!window.timer(QStringLiteral("Timer2"))->isActive());
    }

    // The size is set by construction, so the window is neither loaded nor signed in here. Width
    // and height have to fit the area left free by task bars and the like.
    void windowFitsTheScreen()
    {
        const mdiORMenu window(environment());
        const QSize available = QGuiApplication::primaryScreen()->availableGeometry().size();
        QVERIFY2(window.width() <= available.width() && window.height() <= available.height(),
                 qPrintable(QStringLiteral("%1x%2 on %3x%4")
                                .arg(window.width()).arg(window.height()).arg(available.width()).arg(available.height())));
    }

    // This component is the exception to componentThatCannotBeCreatedEndsTheProgram(): when it is
    // missing, the user sees a box and start-up goes on.
    void histopathologyComponentIsOptional_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::newRow("installed: no box") << true;
        QTest::newRow("missing: error box, start-up goes on") << false;
    }
    void histopathologyComponentIsOptional()
    {
        QFETCH(bool, installed);
        const QString biopsy = QStringLiteral("Sarvoleth.clsBiopsyOrder");
        // A complete copy of the installed set, to which the histopathology component is added in
        // one of the two rows.
        components::ComponentFactory factory = factoryWithout(QString());
        if (installed)
            factory.add(biopsy, [biopsy] { return std::make_unique<components::Component>(biopsy); });
        // ZOVA is the client used here because start-up asks for this component for it; the DEMO
        // rows of the other tests get no such box.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET clientname = 'ZOVA'")));
        MessageScript script;
        expectSignIn(script);
        if (!installed)
            script.expectMessage(QStringLiteral("Cannot create object Sarvoleth.clsBiopsyOrder.\r\n\r\nPlease notify your IT "
                                                "department."),
                                 Notification, ui::Icon::Information);
        mdiORMenu window(environment(&factory));
        QCOMPARE(window.Form_Load(), mdiORMenu::LoadResult::Started);
        QVERIFY(script.done());
        // A failure of this component must not reach endProgram.
        QCOMPARE(m_endProgram, 0);
    }

    // Every poll would find rows; the alerts shown after start-up are those of the polls that ran.
    bool everyPollFindsRows()
    {
        // Stands among the slots, but Qt Test does not run it as a test because it returns a bool
        // and not void.
        const QDateTime start(QDate(2026, 12, 1), QTime(8, 0));
        // The rows belong together: the schedule and the patient share hospital number H1, and the
        // results, the request and the discharge notice share patient number A1. The inserts are
        // chained with &&, so the first one that fails ends the chain and the caller's QVERIFY
        // reports it.
        return m_db.insert(QStringLiteral("SCHEDULE..tbORScheduleDetails"),
                           {{QStringLiteral("HospNum"), QStringLiteral("H1")}, {QStringLiteral("RecordStatus"), QStringLiteral("R")},
                            {QStringLiteral("StartTime"), start}})
               && m_db.insert(QStringLiteral("SCHEDULE..tbORScheduleDetails"),
                              {{QStringLiteral("HospNum"), QStringLiteral("H1")},
                               {QStringLiteral("RecordStatus"), QStringLiteral("C")},
                               {QStringLiteral("StartTime"), start},
                               {QStringLiteral("ToBeAdmitted"), 1}})
               && m_db.insert(QStringLiteral("PATIENT_DATA..tbPatient"),
                              {{QStringLiteral("IDNum"), QStringLiteral("A1")}, {QStringLiteral("HospNum"), QStringLiteral("H1")},
                               {QStringLiteral("AdmDate"), QDateTime(QDate(2026, 11, 30), QTime(8, 0))}})
               && m_db.insert(QStringLiteral("STATION..tbNurseResultsAutoPrint"),
                              {{QStringLiteral("IdNum"), QStringLiteral("A1")}, {QStringLiteral("RevenueID"), QStringLiteral("LB")},
                               {QStringLiteral("ItemID"), QStringLiteral("LB001")}, {QStringLiteral("StationID"), QStringLiteral("OR")},
                               {QStringLiteral("VerifiedDate"), QDateTime(QDate(2026, 12, 1), QTime(8, 0))}})
               && m_db.insert(QStringLiteral("LABORATORY..tbLBPanicValues"),
                              {{QStringLiteral("IdNum"), QStringLiteral("A1")}, {QStringLiteral("LabExamID"), QStringLiteral("LB001")},
                               {QStringLiteral("Result"), QStringLiteral("7.9")}, {QStringLiteral("StationID"), QStringLiteral("OR")},
                               {QStringLiteral("ResultDate"), QDateTime(QDate(2026, 12, 1), QTime(8, 0))}})
               && m_db.insert(QStringLiteral("STATION..tbNurseCommunicationFile"),
                              {{QStringLiteral("IdNum"), QStringLiteral("A1")}, {QStringLiteral("ItemID"), QStringLiteral("LB001")},
                               {QStringLiteral("RevenueID"), QStringLiteral("LB")}, {QStringLiteral("StationID"), QStringLiteral("OR")},
                               {QStringLiteral("RecordStatus"), QStringLiteral("R")},
                               {QStringLiteral("RequestDate"), QDateTime(QDate(2026, 12, 1), QTime(7, 0))}})
               && m_db.insert(QStringLiteral("STATION..TBNURSEDISCHARGENOTICE"),
                              {{QStringLiteral("IDNUM"), QStringLiteral("A1")}, {QStringLiteral("RECORDSTATUS"), QStringLiteral("F")}});
    }

    // Returns the names in the order of this list, and callers compare whole lists. Expected lists
    // must keep the same order, for example cmdRequestSched before cmdPanicLab before txtPanic.
    static QStringList shownAlerts(const mdiORMenu &window)
    {
        QStringList shown;
        for (const char *name : {"cmdRequestSched", "cmdAdmissions", "cmdCommunication", "cmdPanicLab", "txtPanic", "cmdRevokedRequests"})
            if (window.isAlertShown(QString::fromLatin1(name)))
                shown.append(QString::fromLatin1(name));
        return shown;
    }

    // Rows exist for all the polls, so what differs between the cases is which polls the client
    // and the setting switch on. The active and inactive columns name the timers worth checking,
    // not the full set.
    void pollsAreArmedAtStartUp_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<bool>("panicValues");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("active");
        QTest::addColumn<QStringList>("inactive");
        // One alert is lit although the other tables have rows too, so the polls behind the other
        // alerts did not run at start-up.
        QTest::newRow("plain") << "DEMO" << false << QStringList{"cmdRequestSched"} << QStringList{"Timer2", "Timer1", "tmrScheds"}
                               << QStringList{"tmrAdmissions", "tmrComm", "tmrButton", "tmrLBAbnormal", "tmrNotice"};
        // The setting adds the panic alerts and their timers for the same client as in the row
        // above.
        QTest::newRow("panic values") << "DEMO" << true << QStringList{"cmdRequestSched", "cmdPanicLab", "txtPanic"}
                                      << QStringList{"tmrLBAbnormal", "tmrButton", "tmrPlayPanicValue"} << QStringList{"tmrComm"};
        QTest::newRow("XZ admissions") << "XZ" << false << QStringList{"cmdRequestSched", "cmdAdmissions"}
                                       << QStringList{"tmrAdmissions"} << QStringList{"tmrComm"};
        // tmrComm is armed for this client, but cmdCommunication is not among the alerts expected,
        // so its button is not yet lit when start-up ends.
        QTest::newRow("VEQ verified results") << "VEQ" << false << QStringList{"cmdRequestSched"}
                                              << QStringList{"tmrComm", "tmrButton"} << QStringList{"tmrAdmissions"};
    }
    // The client and the setting are put in place before Form_Load(), because the alerts and
    // timers are checked right after it without waiting for a timer to fire.
    void pollsAreArmedAtStartUp()
    {
        QFETCH(QString, client);
        QFETCH(bool, panicValues);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, active);
        QFETCH(QStringList, inactive);
        QVERIFY(m_db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET clientname = ?"), {client}));
        QVERIFY(setting(QStringLiteral("ORShowLBAbnormal"), panicValues ? QStringLiteral("1") : QStringLiteral("0")));
        QVERIFY(everyPollFindsRows());
        MessageScript script;
        expectSignIn(script);
        mdiORMenu window(environment());
        QCOMPARE(window.Form_Load(), mdiORMenu::LoadResult::Started);
        QVERIFY(script.done());
        QCOMPARE(shownAlerts(window), shown);
        for (const QString &t : active)
            QVERIFY2(window.timer(t)->isActive(), qPrintable(t));
        for (const QString &t : inactive)
            QVERIFY2(!window.timer(t)->isActive(), qPrintable(t));
    }

    // The two rows switch the holiday and the revoked-requests setting together, so each row
    // checks both parts, once off and once on.
    void oneSecondStepShowsSplashListAndGreeting_data()
    {
        QTest::addColumn<bool>("revokedRequests");
        QTest::addColumn<bool>("holiday");
        QTest::newRow("plain day") << false << false;
        QTest::newRow("holiday, revoked requests watched") << true << true;
    }
    void oneSecondStepShowsSplashListAndGreeting()
    {
        QFETCH(bool, revokedRequests);
        QFETCH(bool, holiday);
        QVERIFY(setting(QStringLiteral("ORNotifyRevokedRequests"), revokedRequests ? QStringLiteral("1") : QStringLiteral("0")));
        QVERIFY(everyPollFindsRows());
        // The holiday is dated today, so its greeting is due when the step runs.
        if (holiday)
            QVERIFY(m_db.insert(QStringLiteral("BUILD_FILE..tbHolidays"),
                                {{QStringLiteral("HolidayDate"), QDate::currentDate()},
                                 {QStringLiteral("HolidayName"), QStringLiteral("Founders' Day")},
                                 {QStringLiteral("HolidayGreeting"), QStringLiteral("Happy Founders' Day!")}}));
        Opened list;
        core::screens().add(QStringLiteral("frmSearch"), [&list](QWidget *parent, const core::ScreenProperties &) {
            ++list.count;
            list.parent = parent;
        });
        MessageScript script;
        expectSignIn(script);
        mdiORMenu window(environment());
        QCOMPARE(window.Form_Load(), mdiORMenu::LoadResult::Started);
        // The interval is checked here, and the handler is called directly further down, so the
        // test does not wait for the second to pass.
        QCOMPARE(window.timer(QStringLiteral("Timer1"))->interval(), 1000);
        QVERIFY(!window.agent()->isVisible());

        // Queued in the order in which they come up: the splash window first, then the greeting on
        // a holiday.
        script.expectDialog<shell::frmSplash>([](shell::frmSplash &splash) {
            QCOMPARE(splash.timer()->interval(), 500);
            splash.accept();
        });
        // The box takes its text from the greeting column and its title from the holiday's name.
        if (holiday)
            script.expectMessage(QStringLiteral("Happy Founders' Day!"), QStringLiteral("Founders' Day"), ui::Icon::Information);
        window.Timer1_Timer();
        QVERIFY(script.done());
        // The step runs once: it has to stop its own timer, or the splash window would come back
        // every second.
        QVERIFY(!window.timer(QStringLiteral("Timer1"))->isActive());
        QCOMPARE(list.count, 1);
        QCOMPARE(list.parent, &window);
        // This timer was still off at the end of start-up, as pollsAreArmedAtStartUp() checks, so
        // it is this step that arms it.
        QVERIFY(window.timer(QStringLiteral("tmrNotice"))->isActive());
        QCOMPARE(window.timer(QStringLiteral("tmrRevokedRequests"))->isActive(), revokedRequests);
        // The notice poll announced the notice; the revoked-requests poll lit its button.
        QVERIFY(window.agent()->isVisible());
        QCOMPARE(window.agent()->balloonText(), QStringLiteral("You have discharge notice."));
        QCOMPARE(window.isAlertShown(QStringLiteral("cmdRevokedRequests")), revokedRequests);
    }

    void exitApplicationAsksFirst_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("No keeps every window") << false;
        QTest::newRow("Yes shuts down") << true;
    }
    // Answering No must leave the signed-in window exactly as it was, while Yes takes everything
    // down. The same checks serve both rows because each one is compared with yes or its opposite.
    void exitApplicationAsksFirst()
    {
        QFETCH(bool, yes);
        MessageScript script;
        expectSignIn(script);
        mdiORMenu window(environment());
        QCOMPARE(window.Form_Load(), mdiORMenu::LoadResult::Started);
        // Shown so that the later isVisible() check can tell a window that stayed from one that
        // closed.
        window.show();
        // The last argument lists the buttons offered, and the one before it is the button the
        // script presses.
        script.expectMessage(QStringLiteral("Are you sure you want to close Surgivant?"), QStringLiteral("Confirmation"),
                             ui::Icon::Question, yes ? QMessageBox::Yes : QMessageBox::No,
                             QMessageBox::Yes | QMessageBox::No);
        // The toolbar's Exit runs the same command.
        window.findChild<QToolButton *>(QStringLiteral("Exit"))->click();
        QVERIFY(script.done());
        QCOMPARE(window.isUnloaded(), yes);
        QCOMPARE(window.isVisible(), !yes);
        QCOMPARE(bool(core::sharedComponents().CurrentUser), !yes);
        QCOMPARE(core::session().connection == nullptr, yes);
        // Here the session had started, so shut-down unloads the character, unlike the close
        // during maintenance.
        QCOMPARE(window.agent()->isLoaded(), !yes);
    }

    // The rights text is split at the bars and whole entries are compared. The second row holds 2,
    // 5 and 250, which together contain the digits of 25 but not the right itself.
    void clinicalOperationNeedsRight25_data()
    {
        QTest::addColumn<QString>("rights");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("opens");
        QTest::newRow("no rights row") << QString() << 1 << false;
        QTest::newRow("right 2 and 5, not 25") << "|2|5|250" << 1 << false;
        // Spaces around an entry do not matter: " 25 " counts as 25.
        QTest::newRow("right 25, row chosen") << "|1| 25 " << 1 << true;
        // Row 0 stands for no patient chosen. The screen still opens, but with nothing filled in.
        QTest::newRow("right 25, no row") << "|25" << 0 << true;
    }
    void clinicalOperationNeedsRight25()
    {
        QFETCH(QString, rights);
        QFETCH(int, row);
        QFETCH(bool, opens);
        // An empty text inserts no row at all, so the first case tests a user without a rights
        // record and not one with an empty list.
        if (!rights.isEmpty())
            QVERIFY(m_db.insert(QStringLiteral("STATION..tbNurseUserRights"),
                                {{QStringLiteral("EmployeeID"), QStringLiteral("RN100")},
                                 {QStringLiteral("EmployeeRights"), rights}}));
        Opened index;
        core::screens().add(QStringLiteral("frmPatientIndex"),
                            [&index](QWidget *parent, const core::ScreenProperties &properties) {
                                ++index.count;
                                index.parent = parent;
                                index.properties = properties;
                            });
        MessageScript script;
        expectSignIn(script);
        mdiORMenu window(environment());
        QCOMPARE(window.Form_Load(), mdiORMenu::LoadResult::Started);
        // Done after start-up, as a click in the patient list would be, so that the command finds
        // a current patient.
        if (row > 0)
            window.setPatientListRow(row, QStringLiteral("H0042"), QStringLiteral("26000112"));
        if (!opens)
            script.expectMessage(QStringLiteral("Sorry, you don't have access right on Clinical Operation."), Notification,
                                 ui::Icon::Information);
        window.findChild<QToolButton *>(QStringLiteral("Operation"))->click();
        QVERIFY(script.done());
        QCOMPARE(index.count, opens ? 1 : 0);
        // The whole set is compared, so an extra property would fail as well as a missing one.
        if (opens && row > 0)
            QCOMPARE(index.properties, (core::ScreenProperties{{QStringLiteral("txtId"), QStringLiteral("26000112")},
                                                               {QStringLiteral("txtHospNum"), QStringLiteral("H0042")}}));
        if (opens && row == 0)
            QVERIFY(index.properties.isEmpty());
    }

    // Two conditions must both hold: the access code has to be right and the user's own row must
    // allow the settings. The rows break one condition at a time.
    void userSettingsOpenTheRightsEditorAfterTheAccessCode_data()
    {
        QTest::addColumn<QString>("accessCode");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<bool>("opens");
        QTest::newRow("right code, allowed") << "Secret7" << true << true;
        QTest::newRow("right code, not allowed") << "Secret7" << false << false;
        QTest::newRow("wrong code") << "Secret8" << true << false;
    }
    void userSettingsOpenTheRightsEditorAfterTheAccessCode()
    {
        QFETCH(QString, accessCode);
        QFETCH(bool, allowed);
        QFETCH(bool, opens);
        // Changed before sign-in, so the user is loaded with the flag already set.
        m_db.conn().execute(QStringLiteral("UPDATE PASSWORD..tbpasswordmain SET AllowUserSettings = ? WHERE EmployeeID = ?"),
                            {allowed, QStringLiteral("RN100")});
        Opened editor;
        // The registration is tied to this object, so it is declared before the window and ends
        // with the test.
        const ScopedScreen rights(QStringLiteral("frmUserRights"), [&editor](QWidget *parent, const core::ScreenProperties &) {
            ++editor.count;
            editor.parent = parent;
        });
        MessageScript script;
        expectSignIn(script);
        mdiORMenu window(environment());
        QCOMPARE(window.Form_Load(), mdiORMenu::LoadResult::Started);
        // No user ID is typed in the second login window: the command asks the signed-in user to
        // confirm the code.
        script.expectDialog<components::frmLogin>(signIn(QString(), accessCode));
        // A user who is not allowed gets the same text as one with a wrong code, so the box does
        // not tell which condition failed.
        if (!opens)
            script.expectMessage(QStringLiteral("Invalid Password"), Notification, ui::Icon::Critical);
        window.menuItem(QStringLiteral("mnuUser"))->trigger();
        QVERIFY(script.done());
        QCOMPARE(editor.count, opens ? 1 : 0);
        if (opens)
            QCOMPARE(editor.parent, &window);
    }

    // The charge slip command checks right 20 of the person who signs the validation; assessment
    // and receivables check rights 9 and 13 of the signed-in user. An empty validation means that
    // no validation window is expected, and an empty refusal means that the screen must open.
    void checkedCommandsAskTheRightUser_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("signedInRights");
        // "signs": RN200 signs the validation; "refused": RN200 with a wrong code; "cancelled": Esc.
        QTest::addColumn<QString>("validation");
        QTest::addColumn<QString>("validatorRights");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("refusal");
        const QString chargeSlip = QStringLiteral("Sorry, you don't have access right for Charge Slip Setting.");
        const QString assessment = QStringLiteral("Sorry, you don't have access right for Assessment Entry.");
        const QString receivable = QStringLiteral("Sorry, you don't have access right for Receivable Entry.");
        // The first two rows swap the right between the two users, which shows whose rights are
        // asked.
        QTest::newRow("charge slip: validator holds 20, signed-in user does not")
            << "mnuChargeSlip" << "|9|13" << "signs" << "|20" << "frmChargeSlipVerification" << QString();
        // The validator's "|2|200" contains the digits of 20 but no such entry, so it is refused.
        QTest::newRow("charge slip: validator lacks 20, signed-in user holds it")
            << "mnuChargeSlip" << "|20" << "signs" << "|2|200" << "frmChargeSlipVerification" << chargeSlip;
        QTest::newRow("charge slip: validation cancelled")
            << "mnuChargeSlip" << "|20" << "cancelled" << "|20" << "frmChargeSlipVerification" << chargeSlip;
        // Cancelled and refused validations end with the same refusal, although both users hold
        // right 20 in these rows.
        QTest::newRow("charge slip: validation refused")
            << "mnuChargeSlip" << "|20" << "refused" << "|20" << "frmChargeSlipVerification" << chargeSlip;
        QTest::newRow("assessment: right 9") << "mnuAssessment" << "|1| 9 " << "" << "" << "frmAssessmentEntry" << QString();
        QTest::newRow("assessment: rights 19 and 90 only")
            << "mnuAssessment" << "|19|90" << "" << "" << "frmAssessmentEntry" << assessment;
        QTest::newRow("assessment: no rights row") << "mnuAssessment" << "" << "" << "" << "frmAssessmentEntry" << assessment;
        QTest::newRow("receivable: right 13") << "mnuRecvbles" << "|13" << "" << "" << "frmRecievable" << QString();
        // Neither 3 nor 130 is taken for 13.
        QTest::newRow("receivable: right 3 only") << "mnuRecvbles" << "|3|130" << "" << "" << "frmRecievable" << receivable;
    }
    void checkedCommandsAskTheRightUser()
    {
        QFETCH(QString, item);
        QFETCH(QString, signedInRights);
        QFETCH(QString, validation);
        QFETCH(QString, validatorRights);
        QFETCH(QString, form);
        QFETCH(QString, refusal);
        if (!signedInRights.isEmpty())
            QVERIFY(grantSignedInUser(signedInRights));
        // The second user is created only for the rows that open a validation window.
        if (!validation.isEmpty())
            QVERIFY(validation::addUser(m_db, QStringLiteral("RN200"), QStringLiteral("Code20"), validatorRights));
        Opened screen;
        watch(form, screen);
        MessageScript script;
        mdiORMenu window(environment());
        QVERIFY(signInWindow(script, window));
        QVariantList stationsAsked;
        // Has to follow the sign-in, since it works on the session's connection.
        installChargingCodes(stationsAsked);
        // A mode left by another caller must not carry over.
        core::session().PostOrCancel = 1;

        // The validation window is queued before the refusal box, because the command opens it
        // first and judges the rights afterwards.
        if (validation == QLatin1String("signs"))
            script.expectDialog<core::frmTransaction_UserValidation>([](core::frmTransaction_UserValidation &form) {
                // Posting mode: no reason is asked.
                QVERIFY(!form.findChild<QGroupBox *>(QStringLiteral("fraReason"))->isVisibleTo(&form));
                QTest::keyClicks(form.findChild<QLineEdit *>(QStringLiteral("txtUserID")), QStringLiteral("RN200"));
                auto *code = form.findChild<QLineEdit *>(QStringLiteral("txtAccessCode"));
                QTest::keyClicks(code, QStringLiteral("Code20"));
                // Return in the code field submits the form, so no button is clicked.
                QTest::keyClick(code, Qt::Key_Return);
            });
        else if (validation == QLatin1String("refused"))
            validation::expectRefusedValidation(script, QStringLiteral("RN200"), QStringLiteral("Wrong20"));
        else if (validation == QLatin1String("cancelled"))
            validation::expectValidationCancelled(script);
        if (!refusal.isEmpty())
            script.expectMessage(refusal, Notification, ui::Icon::Information);
        // Charge slip and assessment are defined hidden (assessment disabled too): a configuration shows them.
        window.menuItem(item)->setVisible(true);
        window.menuItem(item)->setEnabled(true);
        window.menuItem(item)->trigger();
        QVERIFY(script.done());
        // A refused command must leave the screen unopened, not just show its box.
        QCOMPARE(screen.count, refusal.isEmpty() ? 1 : 0);
        if (screen.count)
            QCOMPARE(screen.parent, &window);
        // A refused assessment reads nothing.
        QCOMPARE(stationsAsked.size(), item == QLatin1String("mnuAssessment") && refusal.isEmpty() ? 1 : 0);
    }

    void assessmentEntryGetsTheStationsDepartments_data()
    {
        QTest::addColumn<bool>("readable");
        QTest::newRow("departments read") << true;
        QTest::newRow("departments cannot be read: error box, screen stays closed") << false;
    }
    // The departments are read before the screen opens, so a failed read shows one error box and
    // opens nothing.
    void assessmentEntryGetsTheStationsDepartments()
    {
        QFETCH(bool, readable);
        QVERIFY(grantSignedInUser(QStringLiteral("|9")));
        Opened screen;
        watch(QStringLiteral("frmAssessmentEntry"), screen);
        MessageScript script;
        mdiORMenu window(environment());
        QVERIFY(signInWindow(script, window));
        QVariantList stationsAsked;
        if (readable) {
            installChargingCodes(stationsAsked);
        } else {
            // A hospital database without the charging-codes procedure.
            core::session().connection->setProcedures(std::make_shared<db::ProcedureRegistry>());
            script.expectErrorBox();
        }
        // The handler is called directly, because the menu item is hidden and disabled at
        // start-up.
        window.mnuAssessment_Click();
        QVERIFY(script.done());
        QCOMPARE(screen.count, readable ? 1 : 0);
        // The remaining checks look at what the screen received, and in this row it was not
        // opened.
        if (!readable)
            return;
        // One question, with the station code that start-up put in the session.
        QCOMPARE(stationsAsked, QVariantList{QStringLiteral("OR")});
        const QVariantList departments = screen.properties.value(QStringLiteral("lvwDepartments")).toList();
        QCOMPARE(departments.size(), 3);
        // Each department arrives as a pair of code and name, in the order the procedure returned
        // them and not sorted.
        QCOMPARE(departments[0].toStringList(), (QStringList{"ORM", "OR Medicines"}));
        QCOMPARE(departments[1].toStringList(), (QStringList{"ANS", "Anesthesia"}));
        QCOMPARE(departments[2].toStringList(), (QStringList{"CSR", ""}));
        // The screen is given the station's code separately from the list of its departments.
        QCOMPARE(screen.properties.value(QStringLiteral("lblDeptCode")).toString(), QStringLiteral("OR"));
        QCOMPARE(screen.properties.value(QStringLiteral("Caption")).toString(),
                 QStringLiteral("CASH ASSESSMENT ENTRY (WALK-IN PATIENTS)"));
    }

    void receivableUpdateTurnsOffThePatientItems_data()
    {
        QTest::addColumn<QString>("rights");
        QTest::addColumn<bool>("screenBuilt");
        QTest::addColumn<bool>("offWhileOpening");
        QTest::addColumn<bool>("offAfter");
        QTest::newRow("granted") << "|13" << true << true << true;
        QTest::newRow("refused") << "|12" << true << false << false;
    }
    // Opening the receivable screen turns the three patient items off, and a refusal leaves them
    // as they were. Both the state during opening and the state afterwards are checked.
    void receivableUpdateTurnsOffThePatientItems()
    {
        QFETCH(QString, rights);
        QFETCH(bool, screenBuilt);
        QFETCH(bool, offWhileOpening);
        QFETCH(bool, offAfter);
        QVERIFY(grantSignedInUser(rights));
        MessageScript script;
        mdiORMenu window(environment());
        QVERIFY(signInWindow(script, window));
        const QStringList items{"mnuInfo", "mnuRS", "mnuLedger"};
        // As a chosen patient-list row leaves them.
        for (const QString &name : items)
            window.menuItem(name)->setEnabled(true);
        // True while at least one item is still enabled, so the order of switching off matters:
        // all three have to be off by the time the screen opens.
        const auto anyEnabled = [&window, &items] {
            return std::any_of(items.begin(), items.end(),
                               [&window](const QString &name) { return window.menuItem(name)->isEnabled(); });
        };
        int opened = 0;
        // Starts as true, so the value can turn false only through the opener having looked at the
        // items.
        bool enabledWhileOpening = true;
        if (screenBuilt)
            core::screens().add(QStringLiteral("frmRecievable"), [&](QWidget *, const core::ScreenProperties &) {
                ++opened;
                enabledWhileOpening = anyEnabled();
            });
        if (rights != QLatin1String("|13"))
            script.expectMessage(QStringLiteral("Sorry, you don't have access right for Receivable Entry."), Notification,
                                 ui::Icon::Information);
        else if (!screenBuilt)
            script.expectMessage(core::ScreenRegistry::notAvailableText(), Notification, ui::Icon::Information);
        window.menuItem(QStringLiteral("mnuRecvbles"))->trigger();
        QVERIFY(script.done());
        if (opened)
            QCOMPARE(!enabledWhileOpening, offWhileOpening);
        QCOMPARE(opened, offWhileOpening ? 1 : 0);
        // With offAfter true an enabled item fails, and with offAfter false a disabled one does.
        for (const QString &name : items)
            QVERIFY2(window.menuItem(name)->isEnabled() != offAfter, qPrintable(name));
    }

    void fileItemsOpenTheirScreensWithNothingSet_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("form");
        QTest::newRow("Build OR Rooms") << "mnuBuild" << "frmBuildORRooms";
        QTest::newRow("Mark Up Settings") << "mnuMarkUp" << "frmMarkupSettings";
        QTest::newRow("Tag Procedures") << "mnuTagProcedures" << "frmTagORProcedures";
        QTest::newRow("User Logs") << "mnuUserLogs" << "frmUserLogs";
        QTest::newRow("Operation Schedule, a patient chosen") << "mnuSchedule" << "frmSchedule";
        QTest::newRow("Personal Info, of the Inquiry and the list's right-click menu") << "mnuInfo" << "frmInfo";
    }
    // The items run on a window that was built but not loaded, so these commands need no sign-in.
    void fileItemsOpenTheirScreensWithNothingSet()
    {
        QFETCH(QString, item);
        QFETCH(QString, form);
        Opened screen;
        watch(form, screen);
        mdiORMenu window(environment());
        // A patient is chosen on purpose: these screens must still open with no properties, unlike
        // the clinical operation, which passes the patient on.
        window.setPatientListRow(3, QStringLiteral("H0042"), QStringLiteral("26000112"));
        // The patient items are on once a row click has validated the patient.
        window.menuItem(item)->setEnabled(true);
        MessageScript script;
        window.menuItem(item)->trigger();
        QVERIFY(script.done());
        QCOMPARE(screen.count, 1);
        QCOMPARE(screen.parent, &window);
        QVERIFY(screen.properties.isEmpty());
    }

    void stocksMonitoringOpensItsDialog()
    {
        Opened dialog;
        // A scoped registration, which ends with the test and not with the next reset of the
        // process state.
        const ScopedScreen stock(QStringLiteral("frmStockMonitoring"),
                                 [&dialog](QWidget *, const core::ScreenProperties &) { ++dialog.count; });
        mdiORMenu window(environment());
        window.menuItem(QStringLiteral("mnuStocksMonitoring"))->trigger();
        QCOMPARE(dialog.count, 1);
    }

    // The drop-down's own button, "OR Stockcard", "Build OR Packages" and "Result Entry (Discharge
    // Entry)" do nothing when clicked.
    void toolbarButtonsAndResultEntryAnswerWhenClicked()
    {
        mdiORMenu window(environment());
        MessageScript script;
        // The script is still empty here, so a box or dialog raised by one of these clicks would
        // be unexpected.
        window.findChild<QToolButton *>(QStringLiteral("Report"))->click();
        window.findChild<QAction *>(QStringLiteral("Stockcard"))->trigger();
        window.findChild<QToolButton *>(QStringLiteral("Build"))->click();
        QVERIFY(script.done());
        window.menuItem(QStringLiteral("mnuResultDischarge"))->trigger();
        QVERIFY(script.done());
    }

    // The supply ledger prints the chosen patient as the ledger does: it is there exactly when the ledger is.
    void supplyLedgerFollowsThePatientsLedger()
    {
        // The state of one action is meant to follow the other, so the test changes mnuLedger
        // alone and watches mnuPxCSSR.
        mdiORMenu window(environment());
        QAction *ledger = window.menuItem(QStringLiteral("mnuLedger"));
        QAction *supplies = window.menuItem(QStringLiteral("mnuPxCSSR"));
        QVERIFY(!ledger->isEnabled() && !supplies->isEnabled());
        core::setMainItemEnabled(&window, "mnuLedger", true);
        QVERIFY(supplies->isEnabled());
        // Switched back as well, since following the ledger on but not off would leave the item
        // usable without a patient.
        core::setMainItemEnabled(&window, "mnuLedger", false);
        QVERIFY(!supplies->isEnabled());
    }

    // A row fills either the menu item or the toolbar key, and that choice also decides whether a
    // dialog is expected. An empty file means that no report may be requested.
    void reportItemsAndToolbarEntriesRunTheReportCommands_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("toolbarKey");
        QTest::addColumn<QString>("file");
        QTest::newRow("Cash Basis, hidden from the start") << "mnuCash" << "" << "CashBasisAllPatients.RPT";
        QTest::newRow("Monthly Report from the toolbar") << "" << "Month" << "MonthlyReport.RPT";
        QTest::newRow("Statistical Report from the toolbar") << "" << "Statistics" << "Census_SummaryByProcedure.rpt";
        QTest::newRow("Audit Report from the toolbar") << "" << "Audit" << "Audit_report.RPT";
        QTest::newRow("NSD LogBook does nothing") << "mnuNSD" << "" << "";
    }

    void reportItemsAndToolbarEntriesRunTheReportCommands()
    {
        QFETCH(QString, item);
        QFETCH(QString, toolbarKey);
        QFETCH(QString, file);
        // Collects the report requests, so the test can read the chosen template from them
        // afterwards.
        RecordingReportOutput recorder;
        mdiORMenu window(environment());
        // Form_Load() is not called here, so the session has no connection of its own. This one is
        // borrowed from m_db and is dropped when cleanup() resets the session.
        core::session().connection = &m_db.conn();
        MessageScript script;
        // The toolbar reports ask for a range or a month first; the two menu rows are expected to
        // open no dialog.
        if (!toolbarKey.isEmpty())
            script.expectDialog<QDialog>([](QDialog &d) {
                // The range dialog or the month dialog, confirmed as it opens.
                d.findChild<QPushButton *>(QStringLiteral("cmdOption0"))->click();
            });
        if (toolbarKey.isEmpty())
            window.menuItem(item)->trigger();
        else
            window.Toolbar1_ButtonMenuClick(toolbarKey);
        QVERIFY(script.done());
        QStringList files;
        for (const shell::ReportRequest &r : recorder.requests)
            files.append(r.templateFile);
        // Comparing the whole list also checks the number: one request for a report, none for the
        // item that does nothing.
        QCOMPARE(files, file.isEmpty() ? QStringList() : QStringList{file});
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the generated moc
// code has to be included here, after the class.
SURGIVANT_TEST_MAIN(tst_mdiORMenu)
#include "tst_mdiORMenu.moc"
