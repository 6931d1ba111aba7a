/*
 * Runs the inquiry menu's commands against a test database and checks what they open, write, print
 * or refuse. A test sets the current patient in the process-wide session, queues the expected
 * boxes in a MessageScript, and then starts the command, mostly through run(). Forms are not
 * shown: watch() registers a recorder under the form's name, and the test reads the members it was
 * handed. Tagging is judged by the flag and log rows left in the database, reports by the viewer's
 * title and a text dump of the pages. Expectations and recorders have to be in place before the
 * command runs, since its boxes and openings happen during the call.
 */
#include "ComponentFactory.h"
#include "ErrorBox.h"
#include "Connection.h"
#include "InquiryCommands.h"
#include "MenuCommands.h"
#include "MessageScript.h"
#include "ProcessState.h"
#include "ReferenceDump.h"
#include "Report.h"
#include "ReportEngine.h"
#include "ReportPaths.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "SessionDatabase.h"
#include "SharedComponents.h"
#include "TestMain.h"
#include "UserValidationScript.h"
#include "Workstations.h"
#include "clsCurrentuser.h"
#include "clsOpenConnection.h"
#include "clsSOA.h"
#include "frmReportViewer.h"
#include "mdiORMenu.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

using core::ScreenMembers;

namespace {

const QString Notification = QStringLiteral("Notification");
const QString SelectPatient = QStringLiteral("Please select patient.");

// Refuses the station's connection, as a statement-of-account server that does not answer.
class RefusingOpener : public components::clsOpenConnection
{
public:
    // Answering false is what leads to the "Unable to initialize Brendax.Dll" box, before any
    // statement is shown.
    bool EstablishedConnection(db::Connection &) override { return false; }
};

// Keeps what it was given instead of showing a window.
class RecordingStatement : public components::clsSOA
{
public:
    // Static because ViewStatementOfAccount creates the object itself through the factory, so a
    // test has no instance to ask. The list outlives a test, which is why the tests that read it
    // clear it first.
    static inline QStringList given;
    bool ShowSOA(const QString &idNum, QWidget *) override
    {
        // The four properties come first and the argument of ShowSOA last, so a test can see that
        // the admission number arrives both ways.
        given = {AdmissionNumber, HospitalNumber, UserID, UserName, idNum};
        return true;
    }
};

// Builds a factory for one of three situations. Without withStatement the statement class stays
// unregistered and its creation fails; with refusing the opener is created but turns the
// connection down; with neither obstacle the recorder above gets the call.
components::ComponentFactory statementFactory(bool withStatement, bool refusing)
{
    components::ComponentFactory f;
    if (refusing)
        f.add(QStringLiteral("Brendax.clsOpenConnection"), [] { return std::make_unique<RefusingOpener>(); });
    else
        f.add(QStringLiteral("Brendax.clsOpenConnection"), [] { return std::make_unique<components::clsOpenConnection>(); });
    if (withStatement)
        f.add(QStringLiteral("Brendax.clsSOA"), [] { return std::make_unique<RecordingStatement>(); });
    return f;
}

core::PatientContext cruz()
{
    core::PatientContext p;
    // The trailing blank is deliberate test data: it shows which commands trim the number. The
    // document forms receive "100001 " as it stands, while the schedule receives "100001".
    p.HospNum = QStringLiteral("100001 ");
    p.IdNum = QStringLiteral("2612001");
    p.PatientName = QStringLiteral("DELA CRUZ, JUAN SANTOS");
    p.Sex = QStringLiteral("M");
    p.PatientAddress = QStringLiteral("12 Rizal St., Santa Cruz");
    p.RoomID = QStringLiteral("201");
    p.AttendingDoctor = QStringLiteral("CASTILLO, ROBERTO");
    return p;
}

} // namespace

// The fixture behind the inquiry tests. init() seeds a few admissions, one user and the session
// before each test, and a test then changes just what its case needs, usually the current
// admission number. The database, the session and the recorded opening are shared by the helpers,
// so a helper's answer depends on what the test did before calling it.
class tst_InquiryCommands : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    // What the last opening of a registered form was handed.
    QString m_openedForm;
    // Name and value pairs in the order the command passed them; the tests compare that order as
    // well.
    ScreenMembers m_opened;

    // Puts a recorder in place of the form registered under this name. Call it before run(); a
    // later opening overwrites what an earlier one left in m_openedForm and m_opened.
    void watch(const QString &form)
    {
        core::screens().addInOrder(form, [this, form](QWidget *, const ScreenMembers &members) {
            m_openedForm = form;
            m_opened = members;
        });
    }

    // Runs one menu command with the installed components and returns what ui::attempt answers. A
    // refusal with a "Please select patient." box still counts as true; false comes with an error
    // box, as in the test whose log row fails. The caption matters to mnuCVOR, which reads from it
    // whether to tag or untag.
    bool run(const QString &menu, const QString &cvorCaption = {})
    {
        shell::InquiryContext context{&components::ComponentFactory::installed(),
                                      QCoreApplication::applicationDirPath(), cvorCaption};
        return ui::attempt(nullptr, [&] { QVERIFY(shell::runInquiryCommand(nullptr, menu, context)); });
    }

    // The table's name is put into the text because a bound parameter cannot stand for a table;
    // the admission number is bound. An admission inserted without isCVOR reads as 0, that is,
    // untagged.
    int flag(const QString &table, const QString &idNum)
    {
        return m_db.scalar(QStringLiteral("SELECT isCVOR FROM %1 WHERE IDNum = ?").arg(table), {idNum}).toInt();
    }

    // Counts over all admissions and users, so two workstations writing the same remark give 2.
    int logRows(const QString &remark)
    {
        return m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Remarks = ?"), {remark}).toInt();
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        m_opened.clear();
        m_openedForm.clear();
        // The tagging tests sign with this user and code; without the row their validation could
        // not succeed.
        QVERIFY(validation::addUser(m_db, QStringLiteral("1001"), QStringLiteral("code1001")));
        QVERIFY(m_db.insert(QStringLiteral("PATIENT_DATA..tbPatient"),
                            {{QStringLiteral("IDNum"), QStringLiteral("2612001")}, {QStringLiteral("HospNum"), QStringLiteral("100001")},
                             {QStringLiteral("AdmDate"), QStringLiteral("2026-12-01 08:00:00")}}));
        // The one admission that starts out tagged, for the untagging cases.
        QVERIFY(m_db.insert(QStringLiteral("PATIENT_DATA..tbPatient"),
                            {{QStringLiteral("IDNum"), QStringLiteral("2612002")}, {QStringLiteral("HospNum"), QStringLiteral("100002")},
                             {QStringLiteral("AdmDate"), QStringLiteral("2026-12-02 08:00:00")}, {QStringLiteral("isCVOR"), 1}}));
        QVERIFY(m_db.insert(QStringLiteral("PATIENT_DATA..tbOutPatient"),
                            {{QStringLiteral("IDNum"), QStringLiteral("2615001b")}, {QStringLiteral("HospNum"), QStringLiteral("100036")},
                             {QStringLiteral("AdmDate"), QStringLiteral("2026-12-15 14:25:00")}}));
        // The in-patient table's admission under the same number must stay as it is.
        QVERIFY(m_db.insert(QStringLiteral("PATIENT_DATA..tbPatient"),
                            {{QStringLiteral("IDNum"), QStringLiteral("2615001b")}, {QStringLiteral("HospNum"), QStringLiteral("100036")},
                             {QStringLiteral("AdmDate"), QStringLiteral("2026-12-15 14:25:00")}}));
        // The user's number and name come back in the statement of account, the number also in the
        // CF4 entry's EmployeeCode.
        core::session().CurrentUser = {QStringLiteral("1001"), QStringLiteral("ANA CRUZ"), QStringLiteral("AC"), QStringLiteral("29")};
        core::session().CurrentPatient = cruz();
    }

    void cleanup()
    {
        // The viewers are collected first and deleted afterwards. QPointer turns null if deleting
        // one viewer takes another with it, and deleting null does nothing. They have to go
        // between tests because the report tests expect exactly one viewer among the top-level
        // windows.
        QList<QPointer<QWidget>> viewers;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<reports::frmReportViewer *>(w))
                viewers.append(w);
        qDeleteAll(viewers);
        m_db.close();
    }

    void documentCommands_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("form");
        // Empty: the refusal.
        QTest::addColumn<QStringList>("members");

        // An empty member list marks a row whose command must show the refusal and open nothing.
        const QStringList refused;
        // Taking the members as a QStringList parameter lets the rows pass a braced list, which
        // the << of a test row could not accept directly.
        const auto row = [](const char *name, const char *menu, const QString &idNum, const char *form, QStringList members) {
            QTest::newRow(name) << QString::fromLatin1(menu) << idNum << QString::fromLatin1(form) << members;
        };
        const QString id = QStringLiteral("2612001");
        row("special treatment", "mnuSpecialTreatment", id, "frmSpecialTreatment", {"PName=DELA CRUZ, JUAN SANTOS", "IdNum=2612001", "HospNo=100001 "});
        // This command has no patient check: the form opens with an empty IdNum, whereas
        // sterilization below refuses the same input.
        row("special treatment, no patient", "mnuSpecialTreatment", {}, "frmSpecialTreatment", {"PName=DELA CRUZ, JUAN SANTOS", "IdNum=", "HospNo=100001 "});
        row("sterilization", "mnuSterilizationConsent", id, "frmSterilization", {"PName=DELA CRUZ, JUAN SANTOS", "Address=12 Rizal St., Santa Cruz", "IdNum=2612001", "HospNo=100001 "});
        row("sterilization, no patient", "mnuSterilizationConsent", {}, "frmSterilization", refused);
        row("surgical treatment", "mnuSurgicalTreatment", id, "frmSurgicalTreatment", {"PName=DELA CRUZ, JUAN SANTOS", "Sex=M", "IdNum=2612001", "HospNo=100001 "});
        row("treatment", "mnuConsentTreatment", id, "frmTreatment", {"PName=DELA CRUZ, JUAN SANTOS", "Sex=M", "IdNum=2612001", "HospNo=100001 "});
        row("treatment, no patient", "mnuConsentTreatment", {}, "frmTreatment", refused);
        // Two blanks are not empty to this command, so the form opens and gets them unchanged. The
        // hourly monitoring row below gives the same input and is refused.
        row("treatment, blanks", "mnuConsentTreatment", QStringLiteral("  "), "frmTreatment", {"PName=DELA CRUZ, JUAN SANTOS", "Sex=M", "IdNum=  ", "HospNo=100001 "});
        row("fluid", "mnuFluid", id, "frmFluid", {"IdNum=2612001", "PName=DELA CRUZ, JUAN SANTOS"});
        row("fluid, no patient", "mnuFluid", {}, "frmFluid", refused);
        // The member names differ from form to form: the admission number is AdmNo here, IdNum in
        // most of the others and SetIDNum for the lab reprint. They are part of what the form is
        // handed and must match exactly.
        row("hourly", "mnuHourlyMonitoring", id, "frmHourlyMonitor", {"PName=DELA CRUZ, JUAN SANTOS", "HospNo=100001 ", "AdmNo=2612001", "RoomNo=201", "Physician=CASTILLO, ROBERTO"});
        row("hourly, blanks", "mnuHourlyMonitoring", QStringLiteral("  "), "frmHourlyMonitor", refused);
        row("labor room", "mnuLRForm", id, "frmLRForm", {"PName=DELA CRUZ, JUAN SANTOS", "IdNum=2612001", "HospNo=100001 ", "Physician=CASTILLO, ROBERTO", "Room=201"});
        row("pre-op checklist", "mnuPreOp", id, "frmNursePreopChecklist", {"IdNum=2612001", "PName=DELA CRUZ, JUAN SANTOS", "Room=201"});
        row("pre-anesthetic", "mnuPreAnesFirst", id, "frmPreAnesthetic", {"PName=DELA CRUZ, JUAN SANTOS", "Room=201", "IdNum=2612001", "Sex=M", "HospNo=100001 "});
        row("safety checklist", "mnuSSC", id, "frmSSC", {"PName=DELA CRUZ, JUAN SANTOS", "IdNum=2612001", "HospNo=100001 "});
        row("safety checklist, no patient", "mnuSSC", {}, "frmSSC", refused);
        // The claim signature form does not depend on a patient; it is handed its mode and nothing
        // else.
        row("claim signature form, no patient", "mnuCSF", {}, "frmCSFDoctors", {"Mode=2"});
        row("lab form reprint", "mnuReprintLab", id, "frmReprintLabForm", {"PxName=DELA CRUZ, JUAN SANTOS", "SetIDNum=2612001"});
        row("lab form reprint, no patient", "mnuReprintLab", {}, "frmReprintLabForm", refused);
    }

    void documentCommands()
    {
        QFETCH(QString, menu);
        QFETCH(QString, idNum);
        QFETCH(QString, form);
        QFETCH(QStringList, members);
        watch(form);
        core::session().CurrentPatient.IdNum = idNum;
        MessageScript script;
        // The box has to be expected before the command runs. In rows with members nothing is
        // expected, and script.done() is checked either way.
        if (members.isEmpty())
            script.expectMessage(SelectPatient, Notification, ui::Icon::Information);
        QVERIFY(run(menu));
        QVERIFY(script.done());
        QStringList given;
        // Flattens each pair to the form the rows use, for example SetIDNum with 2612001 becomes
        // "SetIDNum=2612001". Values are compared as text, so the type a value was passed in plays
        // no part.
        for (const auto &[name, value] : std::as_const(m_opened))
            given.append(name + u'=' + value.toString());
        QCOMPARE(given, members);
        // An empty form name proves that a refused command never reached the opening, not merely
        // that it passed no members.
        QCOMPARE(m_openedForm, members.isEmpty() ? QString() : form);
    }

    void newORScheduleOpensTheBoardForTheCurrentPatient()
    {
        watch(QStringLiteral("frmSchedule"));
        // Blanks on both sides here and the one after the hospital number must be gone when the
        // board opens: " 2612001 " arrives as "2612001" and "100001 " as "100001".
        core::session().CurrentPatient.IdNum = QStringLiteral(" 2612001 ");
        QVERIFY(run(QStringLiteral("mnuORSchedEntry")));
        QCOMPARE(m_opened, (ScreenMembers{{QStringLiteral("SetHospNum"), QStringLiteral("100001")},
                                          {QStringLiteral("SetIDNum"), QStringLiteral("2612001")},
                                          {QStringLiteral("PatientName"), QStringLiteral("DELA CRUZ, JUAN SANTOS")}}));
    }

    void cf4EntryGetsItsMembersThenSaysItIsNotAvailable()
    {
        // The command writes the entry's members into the clsCF4 that hangs from this object, and
        // the test reads them back from there, so it must exist before the command runs.
        core::sharedComponents().CurrentUser = std::make_unique<components::clsCurrentuser>();
        core::session().HospitalInfo.Company = QStringLiteral("Riverside Medical Center");
        core::session().HospitalInfo.Address1 = QStringLiteral("1 River Road");
        MessageScript script;
        // The members are filled although the entry itself ends in this box; the comparisons below
        // would fail if the command gave up before setting them.
        script.expectMessage(core::ScreenRegistry::notAvailableText(), Notification, ui::Icon::Information);
        QVERIFY(run(QStringLiteral("mnuCF4")));
        QVERIFY(script.done());
        const components::clsCF4 &cf4 = core::sharedComponents().CurrentUser->KORVEXCLASSES().clsCF4();
        QCOMPARE(cf4.IdNum, QStringLiteral("2612001"));
        QCOMPARE(cf4.StationID, QStringLiteral("OR"));
        // Compared to the letter, with two blanks before the hyphen and blanks inside the brackets
        // around the admission number.
        QCOMPARE(cf4.Title, QStringLiteral("PhilHealth CF4 Entries  - DELA CRUZ, JUAN SANTOS ( 2612001 )"));
        QCOMPARE(cf4.ShowPrint, false);
        QCOMPARE(cf4.HospitalName, QStringLiteral("Riverside Medical Center"));
        QCOMPARE(cf4.HospitalAddress, QStringLiteral("1 River Road"));
        QCOMPARE(cf4.ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/Reports"));
        QCOMPARE(cf4.EmployeeCode, QStringLiteral("1001"));
    }

    void cvorTag_data()
    {
        // The caption gives the direction and the admission number gives the table: 2615001b, with
        // its closing b, is looked for among the out-patients, the plain numbers among the
        // in-patients.
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("flagAfter");
        QTest::addColumn<QString>("remark");
        const QString in = QStringLiteral("PATIENT_DATA..tbPatient");
        const QString out = QStringLiteral("PATIENT_DATA..tbOutPatient");
        QTest::newRow("in-patient") << QStringLiteral("2612001") << QStringLiteral("Tag as CVOR/RR Patient") << in << 1
                                    << QStringLiteral("TAGGED AS CVOR");
        QTest::newRow("out-patient with b") << QStringLiteral("2615001b") << QStringLiteral("Tag as CVOR/RR Patient") << out << 1
                                            << QStringLiteral("TAGGED AS CVOR");
        QTest::newRow("untag") << QStringLiteral("2612002") << QStringLiteral("Untag as CVOR/RR Patient") << in << 0
                               << QStringLiteral("UNTAGGED AS CVOR");
    }

    void cvorTag()
    {
        QFETCH(QString, idNum);
        QFETCH(QString, caption);
        QFETCH(QString, table);
        QFETCH(int, flagAfter);
        QFETCH(QString, remark);
        core::session().CurrentPatient.IdNum = idNum;
        // The expected notice follows from the flag: 1 gives "tagged", 0 gives "untagged".
        const QString word = flagAfter ? QStringLiteral("tagged") : QStringLiteral("untagged");
        MessageScript script;
        // The script follows the order of the command: the user signs first, and the notice comes
        // after the writing.
        validation::expectValidation(script, QStringLiteral("1001"), QStringLiteral("code1001"));
        script.expectMessage(QStringLiteral("You have succesfully ") + word
                                 + QStringLiteral(" patient DELA CRUZ, JUAN SANTOS as CVOR/RR patient."),
                             Notification, ui::Icon::Information);
        QVERIFY(run(QStringLiteral("mnuCVOR"), caption));
        QVERIFY(script.done());
        QCOMPARE(flag(table, idNum), flagAfter);
        // The three columns are joined so that one comparison covers the row: tagging 2612001 must
        // leave "2612001|1001|OR", the admission, the user who signed and the station.
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT Idnum || '|' || UserID || '|' || StationID FROM STATION..tbStationLogs "
                                            "WHERE Remarks = ?"),
                             {remark})
                     .toString(),
                 idNum + QStringLiteral("|1001|OR"));
        // The out-patient's number in the in-patient table is another admission.
        QCOMPARE(flag(QStringLiteral("PATIENT_DATA..tbPatient"), QStringLiteral("2615001b")), 0);
    }

    void cvorTagCancelledWritesNothing()
    {
        MessageScript script;
        // Cancelling the validation is no error: run() still returns true, no notice follows, and
        // neither the flag nor the log is touched.
        validation::expectValidationCancelled(script);
        QVERIFY(run(QStringLiteral("mnuCVOR"), QStringLiteral("Tag as CVOR/RR Patient")));
        QVERIFY(script.done());
        QCOMPARE(flag(QStringLiteral("PATIENT_DATA..tbPatient"), QStringLiteral("2612001")), 0);
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbStationLogs")), 0);
    }

    void cvorTagOfNoAdmissionSaysNothingChanged()
    {
        // A number that init() put into neither table. The user is still asked to sign first; the
        // command then finds no admission to change, says so, and writes no log row.
        core::session().CurrentPatient.IdNum = QStringLiteral("2699999");
        MessageScript script;
        validation::expectValidation(script, QStringLiteral("1001"), QStringLiteral("code1001"));
        script.expectMessage(QStringLiteral("No admission numbered \"2699999\" was found; nothing was tagged."), Notification,
                             ui::Icon::Information);
        QVERIFY(run(QStringLiteral("mnuCVOR"), QStringLiteral("Tag as CVOR/RR Patient")));
        QVERIFY(script.done());
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbStationLogs")), 0);
    }

    void cvorTagWhoseLogRowFailsKeepsTheFlag()
    {
        MessageScript script;
        // Begin, the flag, then the log row.
        validation::expectValidationThen(script, QStringLiteral("1001"), QStringLiteral("code1001"),
                                         [this] { m_db.conn().failStatement(3); });
        // The failure is armed only once the validation is through, so that its own statements do
        // not use up the count: the third statement after that point is the log insert.
        script.expectErrorBox();
        QVERIFY(!run(QStringLiteral("mnuCVOR"), QStringLiteral("Tag as CVOR/RR Patient")));
        QVERIFY(script.done());
        // The flag had already been set when the log row failed, so 0 here shows that the two
        // writes stand or fall together. An admission is never left tagged without a log row.
        QCOMPARE(flag(QStringLiteral("PATIENT_DATA..tbPatient"), QStringLiteral("2612001")), 0);
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbStationLogs")), 0);
    }

    void twoWorkstationsTagAtOnce()
    {
        // Each workstation works on its own connection and calls the tagging directly, without the
        // menu and its boxes. Station 0 tags 2612001 as user "1001", station 1 tags 2615001b as
        // "1002", so they meet in the log table but change different admission tables.
        const QStringList errors = runWorkstations(m_db, 2, [](db::Connection &c, int ws) {
            shell::tagCVORPatient(c, ws == 0 ? QStringLiteral("2612001") : QStringLiteral("2615001b"), true,
                                  QStringLiteral("100%1").arg(ws + 1), QStringLiteral("OR"));
        });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        QCOMPARE(flag(QStringLiteral("PATIENT_DATA..tbPatient"), QStringLiteral("2612001")), 1);
        QCOMPARE(flag(QStringLiteral("PATIENT_DATA..tbOutPatient"), QStringLiteral("2615001b")), 1);
        QCOMPARE(logRows(QStringLiteral("TAGGED AS CVOR")), 2);
    }

    void statementOfAccount()
    {
        RecordingStatement::given.clear();
        const components::ComponentFactory factory = statementFactory(true, false);
        MessageScript script;
        QVERIFY(ui::attempt(nullptr, [&] { shell::ViewStatementOfAccount(nullptr, factory); }));
        QVERIFY(script.done());
        // The first value is AdmissionNumber and the last the argument of ShowSOA, both 2612001.
        // The hospital number keeps its trailing blank, so nothing is trimmed on this path.
        QCOMPARE(RecordingStatement::given, (QStringList{QStringLiteral("2612001"), QStringLiteral("100001 "),
                                                         QStringLiteral("1001"), QStringLiteral("ANA CRUZ"),
                                                         QStringLiteral("2612001")}));
    }

    void statementOfAccountWithoutPatientRefuses()
    {
        core::session().CurrentPatient.IdNum.clear();
        MessageScript script;
        // This is the one box expected, so the missing patient must not also bring up a message
        // about the connection or the component.
        script.expectMessage(SelectPatient, Notification, ui::Icon::Information);
        QVERIFY(run(QStringLiteral("mnuSOA")));
        QVERIFY(script.done());
    }

    void statementOfAccountThatCannotBeCreatedLeavesTheStationOpen()
    {
        QMdiArea area;
        // The area takes ownership of the new widget and its frame, and both go when the area
        // leaves scope.
        QMdiSubWindow *chart = area.addSubWindow(new QWidget);
        chart->show();
        area.show();
        const components::ComponentFactory factory = statementFactory(false, false);
        MessageScript script;
        script.expectMessage(QStringLiteral("Cannot create object Brendax.clsSOA. Register this DLL."), Notification,
                             ui::Icon::Information);
        QVERIFY(ui::attempt(&area, [&] { shell::ViewStatementOfAccount(&area, factory); }));
        QVERIFY(script.done());
        // Delivers what is still queued, so that a close the command might have posted would take
        // effect before the windows are counted.
        QCoreApplication::processEvents();
        QCOMPARE(area.subWindowList().size(), 1);
        QVERIFY(chart->isVisible());
    }

    void statementOfAccountRefusingTheConnectionSaysOnlyThat()
    {
        RecordingStatement::given.clear();
        const components::ComponentFactory factory = statementFactory(true, true);
        MessageScript script;
        // The missing answer of the opener is reported once, and the statement must not be shown
        // after it; the empty list below proves that ShowSOA was not called.
        script.expectMessage(QStringLiteral("Unable to initialize Brendax.Dll"), Notification, ui::Icon::Critical);
        QVERIFY(ui::attempt(nullptr, [&] { shell::ViewStatementOfAccount(nullptr, factory); }));
        QVERIFY(script.done());
        QVERIFY(RecordingStatement::given.isEmpty());
    }

    // The main window hands the commands the caption the list's right-click set and its components.
    void theMainWindowRunsTheInquiryItems()
    {
        // The window gets just the address of this factory, so the factory is declared first and
        // is destroyed after the window.
        const components::ComponentFactory factory = statementFactory(true, true);
        shell::StartupEnvironment env;
        env.programFolder = QCoreApplication::applicationDirPath();
        env.factory = &factory;
        shell::mdiORMenu window(env);
        core::session().CurrentPatient.IdNum = QStringLiteral("2612002");
        // Stands in for the right-click on the list. The item's text is what tells the command to
        // untag; 2612002 starts out tagged, so the 0 checked at the end is a real change.
        window.menuItem(QStringLiteral("mnuCVOR"))->setText(QStringLiteral("Untag as CVOR/RR Patient"));
        MessageScript script;
        validation::expectValidation(script, QStringLiteral("1001"), QStringLiteral("code1001"));
        script.expectMessage(QStringLiteral("You have succesfully untagged patient DELA CRUZ, JUAN SANTOS as CVOR/RR patient."),
                             Notification, ui::Icon::Information);
        window.menuItem(QStringLiteral("mnuCVOR"))->trigger();
        // Comes after the first trigger because the tagging has run to its end by then; the
        // refusing factory makes the statement stop at the connection.
        script.expectMessage(QStringLiteral("Unable to initialize Brendax.Dll"), Notification, ui::Icon::Critical);
        window.menuItem(QStringLiteral("mnuSOA"))->trigger();
        // The item has no command: nothing opens and no box comes.
        window.menuItem(QStringLiteral("mnuResultDischarge"))->trigger();
        QVERIFY(script.done());
        QCOMPARE(flag(QStringLiteral("PATIENT_DATA..tbPatient"), QStringLiteral("2612002")), 0);
    }

    void perPatientReportWithoutPatientRefuses()
    {
        // Blanks count as no patient here, unlike in the treatment consent, which accepts them.
        core::session().CurrentPatient.IdNum = QStringLiteral("  ");
        MessageScript script;
        script.expectMessage(SelectPatient, Notification, ui::Icon::Information);
        QVERIFY(run(QStringLiteral("mnuOperativeTechnique")));
        QVERIFY(script.done());
        QVERIFY(!reports::CurrentReport());
    }

    // The discharge-notice status needs no patient and, asked with no station, lists every station's notices.
    void dischargeNoticeStatusListsEveryStation()
    {
        // The demo data goes into a reopened database rather than on top of the rows init()
        // inserted.
        m_db.close();
        QVERIFY(m_db.open());
        QVERIFY(m_db.loadDemo());
        reports::setContext({&m_db.conn(), QStringLiteral("Riverside Medical Center"), QStringLiteral("1 River Road"), nullptr});
        core::session().CurrentPatient = {};
        QVERIFY(run(QStringLiteral("mnuDischargeNoticeStatus")));
        QVERIFY(reports::CurrentReport());
        const QString dump = reports::CurrentReport()->pages(m_db.conn())->dump();
        // Counts what the report should list: notices whose admission and master record exist and
        // whose patient is not yet discharged. A notice without either record drops out through
        // the inner joins.
        const int notices = m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM STATION..TBNURSEDISCHARGENOTICE n JOIN PATIENT_DATA..tbPatient p "
                                                       "ON p.IDNum = n.IDNUM JOIN PATIENT_DATA..tbMaster m ON m.HospNum = p.HospNum "
                                                       "WHERE p.DcrDate IS NULL")).toInt();
        // Without this check the test could pass on demo data that holds no open notice and so
        // proves nothing.
        QVERIFY(notices > 0);
        QVERIFY2(dump.contains(QStringLiteral("Orders listed: %1").arg(notices)), qPrintable(dump));
        QVERIFY(!dump.contains(QStringLiteral("Station:")));
    }

    // A report of this version runs from the menu; one whose template is not shipped yet stays "not available".
    void reportItemsRunExactlyTheShippedTemplates()
    {
        for (const shell::InquiryReport &report : shell::inquiryReports()) {
            // A template counts as shipped when its path can be resolved from the program's
            // folder. The comparison works both ways: a shipped template whose command is not of
            // kind Checked fails, and so does a Checked command without a template.
            const bool shipped = !reports::resolveReportPath(QStringLiteral("\\Reports\\") + report.templateFile, QCoreApplication::applicationDirPath()).isEmpty();
            const shell::MenuCommand command = shell::menuCommands().value(report.menu);
            QVERIFY2((command.kind == shell::MenuCommand::Kind::Checked) == shipped, qPrintable(report.menu));
        }
    }

    // The laboratory sections, the counting sheet and the WHO checklist print the admission's own records.
    void admissionReportsPrintTheDemoRecords_data()
    {
        // The caption is the title the viewer must carry, and the reference names the stored dump.
        // The WHO checklist uses another admission, 2612004, than the other rows.
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("reference");
        QTest::newRow("chemistry") << "mnuLabChemistry" << "2612001" << "LABORATORY RESULT CHEMISTRY" << "LabChemistry_2612001";
        QTest::newRow("hematology") << "mnuLabHematology" << "2612001" << "LABORATORY RESULT HEMATOLOGY" << "LabHematology_2612001";
        QTest::newRow("immuno/serology") << "mnuLabImmunoSerology" << "2612001" << "LABORATORY RESULT IMMUNOSEROLOGY"
                                         << "LabImmunoSerology_2612001";
        QTest::newRow("microbiology") << "mnuLabMicrobiology" << "2612001" << "LABORATORY RESULT MICROBIOLOGY"
                                      << "LabMicrobiology_2612001";
        QTest::newRow("microscopic") << "mnuLabMicroscopic" << "2612001" << "LABORATORY RESULT MICROSCOPIC"
                                     << "LabMicroscopic_2612001";
        QTest::newRow("counting sheet") << "mnuCountingSheet" << "2612001" << "Sponge, Instrument and Needle Counting Sheet"
                                        << "SpongeInstrumentNeedle_2612001";
        QTest::newRow("WHO checklist") << "mnuWHOSurgicalSafety" << "2612004" << "WHO Surgical Safety Checklist"
                                       << "WHOSurgicalSafety_2612004";
    }

    void admissionReportsPrintTheDemoRecords()
    {
        QFETCH(QString, menu);
        QFETCH(QString, idNum);
        QFETCH(QString, caption);
        QFETCH(QString, reference);
        m_db.close();
        QVERIFY(m_db.open());
        QVERIFY(m_db.loadDemo());
        // The clock is fixed so that a date or time taken from the server prints the same on every
        // run and can be compared with the stored reference.
        m_db.conn().setFixedServerTime(QDateTime(QDate(2026, 12, 26), QTime(9, 30)));
        reports::setContext({&m_db.conn(), QStringLiteral("Riverside Medical Center"), QStringLiteral("1 River Road"), nullptr});
        // Only the admission number changes; the other patient fields stay those of cruz() from
        // init().
        core::session().CurrentPatient.IdNum = idNum;

        QVERIFY(run(menu));

        QVERIFY(reports::CurrentReport());
        QStringList viewers;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<reports::frmReportViewer *>(w))
                viewers.append(w->windowTitle());
        // Comparing the whole list checks the title and also that the command opened one viewer,
        // not several.
        QCOMPARE(viewers, QStringList{caption});
        QVERIFY(matchesReference(reports::CurrentReport()->pages(m_db.conn())->dump(), QStringLiteral(SURGIVANT_TEST_SOURCE_DIR),
                                 reference));
    }

    // After another screen (the operations index) made another admission current, the commands take it,
    // whatever the patient list shows.
    void commandsTakeTheAdmissionMadeCurrentLast()
    {
        m_db.close();
        QVERIFY(m_db.open());
        QVERIFY(m_db.loadDemo());
        core::session().CurrentPatient = cruz();
        m_db.conn().setFixedServerTime(QDateTime(QDate(2026, 12, 26), QTime(9, 30)));
        reports::setContext({&m_db.conn(), QStringLiteral("Riverside Medical Center"), QStringLiteral("1 River Road"), nullptr});
        // A reference into the session, so the two assignments below change the current patient
        // itself, as another screen would. The name and the remaining fields stay those of cruz().
        core::PatientContext &p = core::session().CurrentPatient;
        p.IdNum = QStringLiteral("2612003");
        p.HospNum = QStringLiteral("100003");

        watch(QStringLiteral("frmSchedule"));
        QVERIFY(run(QStringLiteral("mnuORSchedEntry")));
        // Index 1 is the admission number in both forms checked here: SetIDNum for the schedule
        // and IdNum for the safety checklist. value() returns an empty pair when the list is too
        // short, so a missing member fails the comparison instead of reading out of range.
        QCOMPARE(m_opened.value(1).second.toString(), QStringLiteral("2612003"));
        watch(QStringLiteral("frmSSC"));
        QVERIFY(run(QStringLiteral("mnuSSC")));
        QCOMPARE(m_opened.value(1).second.toString(), QStringLiteral("2612003"));

        QVERIFY(run(QStringLiteral("mnuOperativeTechnique")));
        QVERIFY(reports::CurrentReport());
        QStringList viewers;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<reports::frmReportViewer *>(w))
                viewers.append(w->windowTitle());
        QCOMPARE(viewers, QStringList{QStringLiteral("Operative Technique")});
        // The dump must match the reference kept for 2612003, which shows that the report read the
        // admission made current last and not the one cruz() names.
        QVERIFY(matchesReference(reports::CurrentReport()->pages(m_db.conn())->dump(),
                                 QStringLiteral(SURGIVANT_TEST_SOURCE_DIR), QStringLiteral("operative_technique_2612003")));
    }
};

// The .moc file is included below because the class with Q_OBJECT is defined in this source file
// rather than in a header.
SURGIVANT_TEST_MAIN(tst_InquiryCommands)
#include "tst_InquiryCommands.moc"
