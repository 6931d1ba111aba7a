#include "Connection.h"
#include "DbError.h"
#include "ErrorOf.h"
#include "HospitalDatabase.h"
#include "MessageScript.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "ThrowawayServer.h"
#include "WorkstationSimulator.h"
#include "clsCurrentuser.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

namespace {

// True once `sql` on `c` answers true, within 30 seconds.
bool becomes(db::Connection &c, const QString &sql)
{
    QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
        if (db::value::flag(c.scalar(sql)))
            return true;
        QThread::msleep(100);
    }
    return false;
}

} // namespace

// A hospital server with a streaming standby, both servers of this test's own: a workstation or an
// administrator's command that reaches the read-only standby says so and writes nothing, an address that
// asks for a read-write session finds the primary among its servers, and workstations saving under load
// while the primary fails and the standby takes over lose nothing and repeat nothing.
class tst_Failover : public QObject
{
    Q_OBJECT

    ThrowawayServer m_primary;
    ThrowawayServer m_standby;

    // Both servers in one address, in the order given, with the parameters after it.
    static QString address(const ThrowawayServer &first, const ThrowawayServer &second, const QString &parameters = {})
    {
        const db::ConnectionSettings a = first.settings();
        const db::ConnectionSettings b = second.settings();
        return QStringLiteral("host=%1,%2 port=%3,%4 dbname=postgres user=postgres %5")
            .arg(a.host, b.host, a.port, b.port, parameters);
    }

    struct Run
    {
        int exitCode = -1;
        QString output;
    };
    static Run administratorCommand(const QString &command, const QString &database)
    {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("SURGIVANT_DATABASE"), database);
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(SURGIVANT_PROGRAM), {command});
        if (!program.waitForFinished(120000))
            return {};
        return {program.exitCode(), QString::fromUtf8(program.readAllStandardOutput() + program.readAllStandardError())};
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (TestDatabase::engineName() != QLatin1String("postgresql"))
            QSKIP("the servers of its own run in the PostgreSQL run");
        QVERIFY(m_primary.start());
        {
            auto c = hospital_db::open(m_primary.settings(), hospital_db::Demo::Never);
            hospital_db::loadDemoData(*c, 1000);
        }
        QVERIFY(m_standby.startStandbyOf(m_primary));
        // A commit is answered once the standby holds it: the promoted standby has every save the
        // workstations were told of.
        db::Connection primary(m_primary.settings());
        QVERIFY(becomes(primary, QStringLiteral("SELECT COUNT(*) = 1 FROM pg_stat_replication WHERE state = 'streaming'")));
        primary.executeScript(QStringLiteral("ALTER SYSTEM SET synchronous_standby_names = '*'"));
        primary.scalar(QStringLiteral("SELECT pg_reload_conf()"));
        QVERIFY(becomes(primary, QStringLiteral("SELECT COUNT(*) = 1 FROM pg_stat_replication WHERE sync_state = 'sync'")));
    }

    void theStandbyIsRefusedInPlainWordsAndReadWriteFindsThePrimary()
    {
        const QString standby = m_standby.settings().toString();
        const QString refusal = QStringLiteral("The database server %1 (port %2) is a standby and accepts no writes, so "
                                               "Surgivant wrote nothing there. Give the primary server in the database "
                                               "setting, or add target_session_attrs=read-write to it so that the "
                                               "primary is found among the servers it names.")
                                    .arg(m_standby.settings().host, m_standby.settings().port);
        const db::DbError opened = errorOf([&] { hospital_db::open(m_standby.settings(), hospital_db::Demo::Never); });
        QCOMPARE(opened.message(), refusal);
        QCOMPARE(int(opened.kind()), int(db::ErrorKind::Permission));
        // A host list without read-write targeting takes the first server that answers.
        const db::DbError listed = errorOf([&] {
            hospital_db::open(*db::ConnectionSettings::parse(address(m_standby, m_primary)), hospital_db::Demo::Never);
        });
        QCOMPARE(listed.message(), refusal);

        qputenv("SURGIVANT_DATABASE", standby.toUtf8());
        {
            MessageScript script;
            script.expectErrorBox();
            components::clsCurrentuser user;
            user.setPasswordDeptCode(QStringLiteral("29"));
            QVERIFY(!user.showmain());
            QVERIFY(script.done());
            QVERIFY2(script.shown().value(0).text.startsWith(refusal), qPrintable(script.shown().value(0).text));
        }
        qunsetenv("SURGIVANT_DATABASE");
        for (const char *command : {"--upgrade-database", "--load-demo"}) {
            const Run run = administratorCommand(QLatin1String(command), standby);
            QCOMPARE(run.exitCode, 1);
            QVERIFY2(run.output.contains(refusal) && !run.output.contains(QLatin1String("up to date")), qPrintable(run.output));
        }

        const QString readWrite = address(m_standby, m_primary, QStringLiteral("target_session_attrs=read-write"));
        auto c = hospital_db::open(*db::ConnectionSettings::parse(readWrite), hospital_db::Demo::Never);
        QVERIFY(!db::value::flag(c->scalar(QStringLiteral("SELECT pg_is_in_recovery()"))));
        const Run upgrade = administratorCommand(QStringLiteral("--upgrade-database"), readWrite);
        QVERIFY2(upgrade.exitCode == 0 && upgrade.output.contains(QLatin1String("up to date")), qPrintable(upgrade.output));
    }

    // Workstations save charge slips, draw credit-memo numbers, book rooms and write station-log rows
    // while the primary stops hard and the standby is promoted: each action in flight fails once and
    // says so, the next connects to the promoted server by itself, and what each was told is saved is
    // there once, no number drawn twice; the station-log rows that waited meanwhile follow, once.
    void workstationsLoseAndRepeatNothingWhenTheStandbyTakesOver()
    {
        load::SimulationOptions options;
        options.database = *db::ConnectionSettings::parse(
            address(m_primary, m_standby, QStringLiteral("target_session_attrs=read-write")));
        options.workstations = 6;
        options.seconds = 6;
        options.chargeSlips = true;
        options.midwaySeconds = 2;
        bool crashed = false;
        bool promoted = false;
        qint64 tookOverMs = 0;
        options.midway = [&] {
            QElapsedTimer takingOver;
            takingOver.start();
            crashed = m_primary.crash();
            // The administrator sees the primary down before promoting its standby.
            QThread::msleep(500);
            promoted = m_standby.promote();
            tookOverMs = takingOver.elapsed();
        };
        const load::SimulationReport report = load::simulate(options);
        qInfo("primary stopped and standby promoted in %lld ms\n%s", tookOverMs, qPrintable(report.text()));
        QVERIFY(crashed && promoted);
        QVERIFY2(report.sound(), qPrintable(report.text()));
        QVERIFY2(!report.lostConnections.isEmpty(), "the failover went unnoticed");
        QVERIFY2(report.slipsSaved > 0 && report.queuedLogRows > 0, qPrintable(report.text()));
        // Every row is on the promoted server, the queued ones with the others.
        db::Connection promotedServer(m_standby.settings());
        QCOMPARE(db::value::integer(promotedServer.scalar(
                     QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Idnum LIKE 'WS%'"))),
                 report.logRows);
    }
};

SURGIVANT_TEST_MAIN(tst_Failover)
#include "tst_Failover.moc"
