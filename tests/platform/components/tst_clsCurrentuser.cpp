/*
 * Drives the sign-in window with simulated keys and clicks against a test database, and checks who
 * ends up signed in, which messages appear and which connection is then shared. The database is
 * found through SURGIVANT_DATABASE, which the setup points at the test database and some tests
 * redirect or remove. The window runs inside showmain(), so a test queues its window script and
 * expected messages on a MessageScript first, then calls showmain() or a helper around it. done()
 * and the state of clsCurrentuser are checked afterwards. The signed-in connection is
 * process-wide, so process state is reset around each test.
 */
#include "AccessCodes.h"
#include "Connection.h"
#include "DbError.h"
#include "Dialect.h"
#include "HospitalDatabase.h"
#include "MessageScript.h"
#include "SystemConfiguration.h"
#include "StationLog.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "ThrowawayServer.h"
#include "UserValidationScript.h"
#include "clsCurrentuser.h"
#include "modEncryption.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

using namespace components;

namespace {

// One text covers each kind of refusal tested here, so the message does not tell whether the user,
// the code or the department was wrong.
const QString Refused = QStringLiteral("The user code or access code is not valid for this department.");

// Types the codes into the sign-in window and presses OK.
void typeAndSubmit(frmLogin &window, const QString &user, const QString &code)
{
    // The boxes are found by object name, so renaming them in the window breaks these tests. A
    // failing QVERIFY returns from this helper only: the calling test is marked as failed but runs
    // on.
    auto *userBox = window.findChild<QLineEdit *>(QStringLiteral("txtUserID"));
    auto *codeBox = window.findChild<QLineEdit *>(QStringLiteral("txtAccessCode"));
    QVERIFY(userBox && codeBox);
    // A read-only user box keeps the code it already shows, and `user` is then ignored.
    // userSettingsAskTheAccessCodeAgain depends on this when it passes RN300.
    if (!userBox->isReadOnly()) {
        userBox->clear();
        QTest::keyClicks(userBox, user);
    }
    // Key clicks add to the text already in the box, so it is emptied first to let one window take
    // several attempts.
    codeBox->clear();
    QTest::keyClicks(codeBox, code);
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
}

// The codes are captured by value because the script runs later, inside showmain(), when the
// caller's temporary strings may be gone.
std::function<void(frmLogin &)> signIn(const QString &user, const QString &code)
{
    return [user, code](frmLogin &window) { typeAndSubmit(window, user, code); };
}

// Signs `user` in to the operating room through its sign-in window.
bool signsIn(clsCurrentuser &user, const QString &userCode, const QString &code)
{
    // The script lives only as long as this call, so a test that needs further windows or messages
    // makes its own MessageScript afterwards. The user must belong to department 29 for this to
    // succeed.
    MessageScript script;
    script.expectDialog<frmLogin>(signIn(userCode, code));
    user.setPasswordDeptCode(QStringLiteral("29"));
    return user.showmain() && script.done();
}

} // namespace

// Qt Test runs init() and cleanup() around each test function and around each row of a data-driven
// one, so the rows a test changes are set up afresh for the next.
class tst_clsCurrentuser : public QObject
{
    Q_OBJECT

    TestDatabase m_db;

    // One showing of the sign-in window for the operating room.
    static bool signInOnce(clsCurrentuser &user)
    {
        user.setPasswordDeptCode(QStringLiteral("29"));
        return user.showmain();
    }

    // Adds the user row first and stores the enciphered access code only if that insert worked.
    // `userSettings` fills AllowUserSettings, which decides whether checkusersettings() can
    // succeed for this user.
    bool addUser(const QString &id, const QString &department, const QString &code, bool userSettings)
    {
        return m_db.insert(QStringLiteral("PASSWORD..tbpasswordmain"),
                           {{QStringLiteral("EmployeeID"), id},
                            {QStringLiteral("LastName"), QStringLiteral("Lagman")},
                            {QStringLiteral("FirstName"), QStringLiteral("Rosa")},
                            {QStringLiteral("MiddleName"), QStringLiteral("Tan")},
                            {QStringLiteral("Initial"), QStringLiteral("RTL")},
                            {QStringLiteral("originaldepartment"), department},
                            {QStringLiteral("AllowUserSettings"), userSettings}})
               && hospital_db::storeAccessCode(m_db.conn(), id, components::EncipherAccessCode(m_db.conn(), code), 1000);
    }

private Q_SLOTS:
    // The order matters: the database must be open before anything is stored in it, and the cipher
    // configuration goes in before addUser() enciphers the first code.
    void init()
    {
        core::resetProcessState();
        QVERIFY(m_db.open());
        QVERIFY(validation::storeCipherConfiguration(m_db));
        // RN100 is in department 29 with the settings permission, RN200 is in 29 without it, and
        // RN300 is in department 15. Signing in for 29 can therefore fail for RN300 on the
        // department alone, even with the right code.
        QVERIFY(addUser(QStringLiteral("RN100"), QStringLiteral("29"), QStringLiteral("Secret7"), true));
        QVERIFY(addUser(QStringLiteral("RN200"), QStringLiteral("29"), QStringLiteral("other"), false));
        QVERIFY(addUser(QStringLiteral("RN300"), QStringLiteral("15"), QStringLiteral("ward"), false));
        qputenv("SURGIVANT_DATABASE", m_db.settings().toString().toUtf8());
    }
    void cleanup()
    {
        // The XDG variables are set by one test only, but are cleared here because a failed check
        // leaves that test early, while cleanup() still runs.
        qunsetenv("SURGIVANT_DATABASE");
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("XDG_DATA_HOME");
        core::resetProcessState();
        m_db.close();
    }

    void signingInHoldsTheUserAndTheConnection()
    {
        QWidget mainWindow;
        MessageScript script;
        script.expectDialog<frmLogin>([&mainWindow](frmLogin &window) {
            QCOMPARE(window.parentWidget(), &mainWindow);
            // Blanks around both entries are dropped and the user code may be typed in lower case:
            // " rn100 " signs in RN100. The access code keeps its case, as the next test but one
            // shows with "secret7".
            typeAndSubmit(window, QStringLiteral(" rn100 "), QStringLiteral(" Secret7 "));
        });
        clsCurrentuser user;
        user.setPasswordDeptCode(QStringLiteral("29"));
        user.setHwndParentForm(&mainWindow);
        QVERIFY(user.showmain());
        QVERIFY(script.done());
        QVERIFY(user.Connected());
        QCOMPARE(user.EmployeeCode(), QStringLiteral("RN100"));
        // The name is put together from three columns as last name, comma, first name and middle
        // name, while the initials come from a column of their own.
        QCOMPARE(user.EmployeeName(), QStringLiteral("Lagman, Rosa Tan"));
        QCOMPARE(user.Initial(), QStringLiteral("RTL"));
        // The addresses are compared, not the settings: other code must get the very connection
        // this object holds, not a second one to the same database.
        QCOMPARE(signedInConnection(), &user.sqlconnection());
        QCOMPARE(ConnectionString(user.sqlconnection()), m_db.settings().toString());
        QCOMPARE(user.PasswordDeptCode(), QStringLiteral("29"));
    }

    void roleThatOnlyReadsAndWritesSignsIn()
    {
        if (m_db.engine() != db::Engine::PostgreSQL)
            return; // roles are the shared server's: the embedded file has none
        const std::optional<db::ConnectionSettings> role = m_db.readWriteRole();
        QVERIFY(role);
        qputenv("SURGIVANT_DATABASE", role->toString().toUtf8());
        clsCurrentuser user;
        QVERIFY(signsIn(user, QStringLiteral("RN100"), QStringLiteral("Secret7")));
        // The sign-in would succeed through the test database's own account as well, so the user
        // name is what proves that the restricted role was used.
        QCOMPARE(user.sqlconnection().settings().user, role->user);
    }

    void wrongCodeIsRefusedAndTheUserMayTryAgain()
    {
        MessageScript script;
        script.expectDialog<frmLogin>([](frmLogin &window) {
            typeAndSubmit(window, QStringLiteral("RN100"), QStringLiteral("secret7"));
            // A refusal leaves the window open with the access code emptied, so the second attempt
            // happens in the same showing and showmain() is called only once.
            QVERIFY(window.isVisible());
            QVERIFY(window.entry().accessCode.isEmpty());
            typeAndSubmit(window, QStringLiteral("RN100"), QStringLiteral("Secret7"));
        });
        // Queued after the window because the message appears while the window is already up.
        script.expectMessage(Refused, QStringLiteral("Notification"), ui::Icon::Information);
        clsCurrentuser user;
        user.setPasswordDeptCode(QStringLiteral("29"));
        QVERIFY(user.showmain());
        QVERIFY(script.done());
        QCOMPARE(user.EmployeeCode(), QStringLiteral("RN100"));
    }

    void enterMovesToTheAccessCodeAndThenSignsInOnce()
    {
        MessageScript script;
        script.expectDialog<frmLogin>([](frmLogin &window) {
            auto *userBox = window.findChild<QLineEdit *>(QStringLiteral("txtUserID"));
            auto *codeBox = window.findChild<QLineEdit *>(QStringLiteral("txtAccessCode"));
            // QApplication::focusWidget() is null unless a window of the application is active, so
            // the window is shown and waited for before the focus is checked.
            window.show();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            userBox->setFocus();
            QTest::keyClicks(userBox, QStringLiteral("RN100"));
            QTest::keyClick(userBox, Qt::Key_Return);
            QVERIFY(window.isVisible());
            QCOMPARE(QApplication::focusWidget(), codeBox);
            QTest::keyClicks(codeBox, QStringLiteral("secret7"));
            QTest::keyClick(codeBox, Qt::Key_Return);
            QVERIFY(window.isVisible());
            // Nothing clears the box here, unlike in typeAndSubmit(). The window must have emptied
            // it after the refusal, or the text would now read "secret7Secret7".
            QTest::keyClicks(codeBox, QStringLiteral("Secret7"));
            QTest::keyClick(codeBox, Qt::Key_Return);
        });
        // One refusal: the first Enter is no attempt, and each later Enter is one.
        script.expectMessage(Refused, QStringLiteral("Notification"), ui::Icon::Information);
        clsCurrentuser user;
        user.setPasswordDeptCode(QStringLiteral("29"));
        QVERIFY(user.showmain());
        QVERIFY(script.done());
        QCOMPARE(user.EmployeeCode(), QStringLiteral("RN100"));
    }

    void signInIsRefusedAfterThreeAttempts_data()
    {
        // The rows use codes that are right elsewhere: "other" belongs to RN200, "ward" is RN300's
        // own code in department 15, and "Secret7" belongs to RN100. An empty access code counts
        // as an attempt like the others.
        QTest::addColumn<QString>("userCode");
        QTest::addColumn<QString>("accessCode");
        QTest::newRow("wrong access code") << "RN100" << "Secret8";
        QTest::newRow("another user's code") << "RN100" << "other";
        QTest::newRow("user of another department") << "RN300" << "ward";
        QTest::newRow("unknown user") << "RN999" << "Secret7";
        QTest::newRow("no access code") << "RN100" << "";
    }
    void signInIsRefusedAfterThreeAttempts()
    {
        QFETCH(QString, userCode);
        QFETCH(QString, accessCode);
        MessageScript script;
        script.expectDialog<frmLogin>([userCode, accessCode](frmLogin &window) {
            // The script never presses Cancel, so the window has to close by itself after the
            // third refusal for showmain() to return.
            for (int attempt = 0; attempt < 3; ++attempt)
                typeAndSubmit(window, userCode, accessCode);
        });
        // The third refusal is announced like the first two, which makes three messages for three
        // attempts.
        for (int attempt = 0; attempt < 3; ++attempt)
            script.expectMessage(Refused, QStringLiteral("Notification"), ui::Icon::Information);
        clsCurrentuser user;
        user.setPasswordDeptCode(QStringLiteral("29"));
        QVERIFY(!user.showmain());
        QVERIFY(script.done());
        QVERIFY(!user.Connected());
        QVERIFY(user.EmployeeCode().isEmpty());
        QVERIFY(!signedInConnection());
        // With nobody signed in, sqlconnection() throws instead of returning something unusable,
        // so callers need Connected() or signedInConnection() to ask first.
        QVERIFY_THROWS_EXCEPTION(db::DbError, user.sqlconnection());
    }

    void refusedSignInLeavesWhoTriedAndNeverTheCode_data()
    {
        QTest::addColumn<QString>("userCode");
        QTest::addColumn<QString>("accessCode");
        QTest::newRow("wrong access code") << "RN100" << "Secret8";
        QTest::newRow("unknown user, as typed") << " rn999 " << "Secret7";
        QTest::newRow("user of another department") << "RN300" << "ward";
    }
    void refusedSignInLeavesWhoTriedAndNeverTheCode()
    {
        QFETCH(QString, userCode);
        QFETCH(QString, accessCode);
        // One second of slack on either side allows for a stored time that is coarser than the
        // clock. A refusal at 10:15:00.400 kept as 10:15:00 still lies after `before`.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        MessageScript script;
        script.expectDialog<frmLogin>([&](frmLogin &window) {
            typeAndSubmit(window, userCode, accessCode);
            // Cancelling after one attempt ends the showing with a single refusal, which is why
            // exactly one log row is expected below.
            QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("cmdCancel")), Qt::LeftButton);
        });
        script.expectMessage(Refused, QStringLiteral("Notification"), ui::Icon::Information);
        clsCurrentuser user;
        // The handler has to be in place before the window opens, since the refusal happens while
        // showmain() is still running.
        user.setRefusedSignInHandler(&core::LogRefusedSignIn); // as the main window sets it
        QVERIFY(!signInOnce(user));
        QVERIFY(script.done());

        db::ResultSet rs = m_db.conn().query(QStringLiteral("SELECT * FROM STATION..tbStationLogs"));
        QVERIFY(rs.next());
        // The user code is logged as typed, not in its matched form: " rn999 " keeps its blanks
        // and lower case.
        QCOMPARE(rs.text(QStringLiteral("Idnum")), userCode);
        QCOMPARE(rs.text(QStringLiteral("UserID")), userCode);
        QCOMPARE(rs.text(QStringLiteral("Hostname")), db::Dialect::workstationName());
        const QDateTime at = rs.dateTime(QStringLiteral("Transdate"));
        QVERIFY2(at >= before && at <= QDateTime::currentDateTime().addSecs(1), qPrintable(at.toString(Qt::ISODate)));
        // The whole row is searched for both the plain and the enciphered code, so a column added
        // to the log later is covered too.
        const QString enciphered = components::EncipherAccessCode(m_db.conn(), accessCode);
        for (const QVariant &value : rs.row())
            QVERIFY(!value.toString().contains(accessCode) && !value.toString().contains(enciphered));
        QVERIFY(!rs.next());
    }

    void codeWithLettersTheCipherCannotEncodeNeverMatches_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("the letters of the code") << QString::fromUtf8("ĀĀ") << false;
        QTest::newRow("other such letters") << QString::fromUtf8("ŁŁ") << false;
        QTest::newRow("letters from beyond the basic plane") << QString::fromUtf8("😀😀") << false;
        QTest::newRow("what the cipher made of them") << "??" << true;
    }
    void codeWithLettersTheCipherCannotEncodeNeverMatches()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        // As a code set through an older client is held: its letters became "?" in the cipher.
        const components::AccessCodeCipher cipher = components::configuredAccessCodeCipher(m_db.conn());
        // Replaces the "Secret7" that init() stored for RN100. The cipher is called directly with
        // the configured key and start value, to plant the lossy form.
        QVERIFY(hospital_db::storeAccessCode(
            m_db.conn(), QStringLiteral("RN100"),
            components::CryptAccessCode(QStringLiteral("E"), cipher.key, QString::fromUtf8("ĀĀ"), cipher.startValue).trimmed(),
            1000));
        MessageScript script;
        script.expectDialog<frmLogin>([&](frmLogin &window) {
            // Such letters come from an input method, not from single key strokes.
            window.findChild<QLineEdit *>(QStringLiteral("txtUserID"))->setText(QStringLiteral("RN100"));
            window.findChild<QLineEdit *>(QStringLiteral("txtAccessCode"))->setText(typed);
            QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
            // An accepted code has already closed the window. After a refusal it is still open and
            // must be cancelled, or showmain() would go on waiting.
            if (window.isVisible())
                QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("cmdCancel")), Qt::LeftButton);
        });
        if (!accepted)
            script.expectMessage(Refused, QStringLiteral("Notification"), ui::Icon::Information);
        clsCurrentuser user;
        QCOMPARE(signInOnce(user), accepted);
        QVERIFY(script.done());
    }

    void signInWorksAgainOnceTheServerIsBack()
    {
        if (m_db.engine() != db::Engine::PostgreSQL)
            return; // a server to stop is PostgreSQL's; the embedded file has none
        // The test stops and restarts a server of its own, so the one behind m_db keeps running.
        ThrowawayServer server;
        QVERIFY(server.start());
        hospital_db::loadDemoData(*hospital_db::open(server.settings(), hospital_db::Demo::Never), 1000);
        qputenv("SURGIVANT_DATABASE", server.settings().toString().toUtf8());
        clsCurrentuser user;
        // This first sign-in gives `user` a live connection, which stopping the server then
        // breaks. Without it the test would only cover a server that was never reached.
        QVERIFY(signsIn(user, QStringLiteral("1001"), QStringLiteral("demo")));

        QVERIFY(server.stop());
        MessageScript script;
        // The first attempt meets the stopped server and ends in an error box, with the window
        // left open. The server is started from inside the script, so the second attempt has to
        // reconnect within the same showing.
        script.expectDialog<frmLogin>([&](frmLogin &window) {
            typeAndSubmit(window, QStringLiteral("1001"), QStringLiteral("demo"));
            QVERIFY(window.isVisible());
            QVERIFY(server.start());
            typeAndSubmit(window, QStringLiteral("1001"), QStringLiteral("demo"));
        });
        script.expectErrorBox();
        QVERIFY(user.showmain());
        QVERIFY(script.done());
        // The box says in plain words what happened, not only whom to call.
        const QString shown = script.shown().value(0).text;
        QVERIFY2(shown.startsWith(QLatin1String("The connection to the database server was lost. The next action "
                                                "connects again.")),
                 qPrintable(shown));
        QCOMPARE(user.EmployeeCode(), QStringLiteral("1001"));
    }

    void cancellingTheSignInSignsNobodyIn()
    {
        MessageScript script;
        script.expectDialog<frmLogin>([](frmLogin &window) {
            // No message is queued, because cancelling is not a refused attempt.
            QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("cmdCancel")), Qt::LeftButton);
        });
        clsCurrentuser user;
        user.setPasswordDeptCode(QStringLiteral("29"));
        QVERIFY(!user.showmain());
        QVERIFY(script.done());
        QVERIFY(!user.Connected());
    }

    void unusableDatabaseSettingIsShownAndNobodySignsIn()
    {
        // This text is read as libpq key=value settings, and part of the expected message is
        // libpq's own wording about the missing "=". No window is queued: the setting fails before
        // there is anything to sign in to.
        qputenv("SURGIVANT_DATABASE", "oracle://hisdb01/hospital");
        MessageScript script;
        script.expectMessage(QStringLiteral("The database setting is not an address Surgivant can read (missing \"=\" "
                                            "after \"oracle://hisdb01/hospital\" in connection info string). Give "
                                            "sqlite:/path/to/file.db, a postgresql:// address or libpq's key=value "
                                            "settings.\r\n\r\nPlease notify your IT department."),
                             QStringLiteral("Notification"), ui::Icon::Information);
        clsCurrentuser user;
        user.setPasswordDeptCode(QStringLiteral("29"));
        QVERIFY(!user.showmain());
        QVERIFY(script.done());
    }

    void demoUserSignsInWithTheCodeTheReadmeNames()
    {
        // The cipher configuration stored by init() is removed so that the demo data is loaded
        // into a database without one. signsIn() asks for department 29, so the demo user has to
        // belong to it.
        QVERIFY(m_db.exec(QStringLiteral("DELETE FROM PASSWORD..tbSystemConfiguration")));
        QVERIFY(m_db.loadDemo());
        clsCurrentuser user;
        QVERIFY(signsIn(user, QStringLiteral("1001"), QStringLiteral("demo")));
        QCOMPARE(user.EmployeeName(), QStringLiteral("Santos, Maria Clara"));
        QCOMPARE(user.Initial(), QStringLiteral("MCS"));
    }

    void databaseIsNamedBySettingsFileElseTheEmbeddedDemo()
    {
        // Declared before the users below, so it is destroyed after them and the directory
        // outlives the connection to the database file inside it.
        QTemporaryDir home;
        QVERIFY(home.isValid());
        // Both XDG paths are moved into the temporary directory to keep the test away from the
        // real settings and data of whoever runs it. The variable from init() is removed so that
        // the settings file gets to name the database.
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
        qunsetenv("SURGIVANT_DATABASE");
        const QString file = db::ConnectionSettings::configurationFile();
        QVERIFY(file.startsWith(home.path()));
        QVERIFY(QDir().mkpath(QFileInfo(file).path()));
        {
            // QSettings writes its values out when it is destroyed, so the block ends before the
            // first sign-in reads the file.
            QSettings settings(file, QSettings::IniFormat);
            settings.setValue(QStringLiteral("Database"), m_db.settings().toString());
        }
        {
            clsCurrentuser user;
            QVERIFY(signsIn(user, QStringLiteral("RN100"), QStringLiteral("Secret7")));
            QCOMPARE(ConnectionString(user.sqlconnection()), m_db.settings().toString());
        }

        // With neither the variable nor the file, the embedded default is used. The demo user can
        // sign in at once, so the newly made file comes with the demo data.
        QVERIFY(QFile::remove(file));
        clsCurrentuser user;
        QVERIFY(signsIn(user, QStringLiteral("1001"), QStringLiteral("demo")));
        QCOMPARE(user.EmployeeName(), QStringLiteral("Santos, Maria Clara"));
        QCOMPARE(user.sqlconnection().settings().sqlitePath, db::ConnectionSettings::embeddedDefaultPath());
        QVERIFY(db::ConnectionSettings::embeddedDefaultPath().startsWith(home.path()));
        QVERIFY(QFile::exists(db::ConnectionSettings::embeddedDefaultPath()));
    }

    void userSettingsAskTheAccessCodeAgain_data()
    {
        // "Secret" is the start of the right code and must not pass. RN200 gives its own right
        // code, so that row fails on the missing permission alone.
        QTest::addColumn<QString>("userCode");
        QTest::addColumn<QString>("accessCode");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("allowed user, right code") << "RN100" << "Secret7" << true;
        QTest::newRow("allowed user, wrong code") << "RN100" << "Secret" << false;
        QTest::newRow("user without the permission") << "RN200" << "other" << false;
    }
    void userSettingsAskTheAccessCodeAgain()
    {
        QFETCH(QString, userCode);
        QFETCH(QString, accessCode);
        QFETCH(bool, allowed);
        // The first window needs the user's true code in each row, because `accessCode` is meant
        // for the second window and may be wrong.
        const QString signInCode = userCode == QLatin1String("RN100") ? QStringLiteral("Secret7") : QStringLiteral("other");
        MessageScript script;
        script.expectDialog<frmLogin>(signIn(userCode, signInCode));
        script.expectDialog<frmLogin>([userCode, accessCode](frmLogin &window) {
            QCOMPARE(window.entry().userCode, userCode);
            // RN300 must have no effect, as the second window is tied to the signed-in user. Were
            // it taken, "Secret7" would not match and the first row would fail.
            typeAndSubmit(window, QStringLiteral("RN300"), accessCode);
            // Unlike the sign-in, this window closes after a single answer, right or wrong, and no
            // refusal message is expected.
            QVERIFY(!window.isVisible());
        });
        clsCurrentuser user;
        user.setPasswordDeptCode(QStringLiteral("29"));
        QVERIFY(user.showmain());
        QCOMPARE(user.checkusersettings(), allowed);
        QVERIFY(script.done());
    }

    void reportLogOnNamesTheDatabaseAndHandsOnNoPassword()
    {
        clsCurrentuser user;
        QVERIFY(signsIn(user, QStringLiteral("RN100"), QStringLiteral("Secret7")));
        const db::ConnectionSettings &s = m_db.settings();
        QCOMPARE(user.servername(), s.serverName());
        QCOMPARE(user.UserID(), s.user);
        QVERIFY(!user.Database().isEmpty());
        // The password is left empty even when the connection settings hold one, while the server
        // name and user are passed on as they are.
        QCOMPARE(user.ServerPassword(), QString());
    }

    void classLibraryWorksOnTheSignedInConnection()
    {
        clsCurrentuser user;
        user.setPasswordDeptCode(QStringLiteral("29"));
        user.KORVEXCLASSES().setUseClasses(true);
        // initwithdb() needs both the switch and a signed-in connection. Here the switch is on but
        // nobody is signed in; further down the user is signed in but the switch is off. Only with
        // both does it succeed and hand the connection to the library's objects.
        QVERIFY(!user.KORVEXCLASSES().initwithdb());

        MessageScript script;
        script.expectDialog<frmLogin>(signIn(QStringLiteral("RN100"), QStringLiteral("Secret7")));
        QVERIFY(user.showmain());
        user.KORVEXCLASSES().setUseClasses(false);
        QVERIFY(!user.KORVEXCLASSES().initwithdb());
        QVERIFY(!user.KORVEXCLASSES().clslabViewer()->sqlconnection);
        user.KORVEXCLASSES().setUseClasses(true);
        QVERIFY(user.KORVEXCLASSES().initwithdb());
        QCOMPARE(user.KORVEXCLASSES().clslabViewer()->sqlconnection, &user.sqlconnection());
        QCOMPARE(user.KORVEXCLASSES().clsCF4().sqlconnection, &user.sqlconnection());
        QCOMPARE(user.KORVEXCLASSES().patientproblems().sqlconnection, &user.sqlconnection());
        // Two calls give two different viewers, so a caller that wants to go on with one must keep
        // what it received.
        QVERIFY(user.KORVEXCLASSES().clslabViewer() != user.KORVEXCLASSES().clslabViewer());
    }

    void releasingTheLoginComponentClosesTheSharedConnection()
    {
        MessageScript script;
        script.expectDialog<frmLogin>(signIn(QStringLiteral("RN100"), QStringLiteral("Secret7")));
        {
            clsCurrentuser user;
            user.setPasswordDeptCode(QStringLiteral("29"));
            QVERIFY(user.showmain());
            QVERIFY(signedInConnection());
        }
        // The shared pointer referred to a connection owned by `user`, so it must be null once the
        // block has destroyed that object, not left dangling.
        QVERIFY(!signedInConnection());
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the moc output has to be included below
// it, or its meta-object code would be missing at link time.
SURGIVANT_TEST_MAIN(tst_clsCurrentuser)
#include "tst_clsCurrentuser.moc"
