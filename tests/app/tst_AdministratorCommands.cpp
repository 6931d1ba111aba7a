/*
 * Runs the built program as a child process with --load-demo and judges it by its exit code, its
 * printed text and the rows it leaves behind. The database's settings travel in the child's
 * environment, so the program and the test's own connections work on the same database. Each test
 * first brings that database to its starting state, then runs the program and counts rows over a
 * connection opened afresh.
 */
#include "Connection.h"
#include "HospitalDatabase.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QProcess>

// "surgivant --load-demo": the demo hospital goes only into a database that is new and empty.
class tst_AdministratorCommands : public QObject
{
    Q_OBJECT

    TestDatabase m_db;

    struct Run
    {
        // -1 is neither the 0 nor the 1 the tests compare with, so a run without a result fails
        // their exit code checks.
        int exitCode = -1;
        QString output;
    };
    Run loadDemo()
    {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("SURGIVANT_DATABASE"), m_db.settings().toString());
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(SURGIVANT_PROGRAM), {QStringLiteral("--load-demo")});
        // False after two minutes, or when the program could not be started; the default Run then
        // goes back with no output.
        if (!program.waitForFinished(120000))
            return {};
        return {program.exitCode(), QString::fromUtf8(program.readAllStandardOutput() + program.readAllStandardError())};
    }
    int countIn(const QString &table)
    {
        auto c = hospital_db::open(m_db.settings(), hospital_db::Demo::Never);
        return db::value::integer(c->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table));
    }

private Q_SLOTS:
    void initTestCase() { qInfo("engine: %s", qPrintable(TestDatabase::engineName())); }
    void cleanup() { m_db.close(); }

    void loadsTheDemoIntoANewDatabaseOnce()
    {
        QVERIFY(m_db.createEmpty());
        const Run first = loadDemo();
        QVERIFY2(first.exitCode == 0, qPrintable(first.output));
        QVERIFY2(first.output.contains(QLatin1String("1001")), qPrintable(first.output));
        const int patients = countIn(QStringLiteral("PATIENT_DATA..tbMaster"));
        QVERIFY(patients > 0);
        {
            auto c = hospital_db::open(m_db.settings(), hospital_db::Demo::Never);
            QCOMPARE(hospital_db::missingConfiguration(*c), QString());
        }

        // The second run is held to the count taken after the first, so patients added before the
        // refusal would show even though the exit code is 1.
        const Run again = loadDemo();
        QCOMPARE(again.exitCode, 1);
        QVERIFY2(again.output.contains(QLatin1String("already holds patients")), qPrintable(again.output));
        QCOMPARE(countIn(QStringLiteral("PATIENT_DATA..tbMaster")), patients);
    }

    void refusesADatabaseThatIsConfigured()
    {
        // A single configuration row and no patient: the refusal has to come from the
        // configuration alone, with a message other than the one for stored patients.
        QVERIFY(m_db.open());
        QVERIFY(m_db.insert(QStringLiteral("PASSWORD..tbSystemConfiguration"),
                            {{QStringLiteral("ConfigKey"), QStringLiteral("AccessCodeKey")},
                             {QStringLiteral("ConfigValue"), QStringLiteral("HOSPITALKEY")}}));
        const Run run = loadDemo();
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.output.contains(QLatin1String("already configured")), qPrintable(run.output));
        QCOMPARE(countIn(QStringLiteral("PASSWORD..tbSystemConfiguration")), 1);
        QCOMPARE(countIn(QStringLiteral("PATIENT_DATA..tbMaster")), 0);
    }
};

SURGIVANT_TEST_MAIN(tst_AdministratorCommands)
#include "tst_AdministratorCommands.moc"
