// A commit that ends in a lost connection or a time-out: what the save is told against what the
// server really made of it, read from another connection once the server's process of the session is
// gone.
#include "CommitOutcome.h"
#include "Connection.h"
#include "DbError.h"
#include "ErrorOf.h"
#include "StatementWatch.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "ThrowawayServer.h"
#include "Transaction.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QThread>

using namespace db;

Q_DECLARE_METATYPE(db::ErrorKind)
Q_DECLARE_METATYPE(db::FaultPoint)
Q_DECLARE_METATYPE(db::Fault)
Q_DECLARE_METATYPE(db::CommitOutcome)

namespace {

bool onPostgres()
{
    return TestDatabase::engineName() == QLatin1String("postgresql");
}

bool rowStands(Connection &c, const QString &table, const QString &key)
{
    return c.query(QStringLiteral("SELECT 1 FROM %1 WHERE Field = ?").arg(table), {key}).next();
}

// One save of one row, its commit settled by looking for that row; `looked` counts the look-ups.
CommitResult saveRow(Connection &c, const QString &table, const QString &key, int *looked = nullptr)
{
    Transaction tx(c);
    c.execute(QStringLiteral("INSERT INTO %1 (Field, value) VALUES (?, '1')").arg(table), {key});
    return commitOrLookUp(tx, c, [&](Connection &fresh) {
        if (looked)
            ++*looked;
        return rowStands(fresh, table, key);
    });
}

qint64 serverProcess(Connection &c)
{
    return value::integer64(c.scalar(QStringLiteral("SELECT pg_backend_pid()")));
}

// Waits (at most `ms`) until the server process has ended; true once it has.
bool processEnded(Connection &observer, qint64 pid, int ms)
{
    QElapsedTimer waited;
    waited.start();
    while (observer.query(QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE pid = ?"), {pid}).next()) {
        if (waited.elapsed() > ms)
            return false;
        QThread::msleep(50);
    }
    return true;
}

} // namespace

class tst_UnansweredCommit : public QObject
{
    Q_OBJECT

    TestDatabase m_db;

private Q_SLOTS:
    void init() { QVERIFY(m_db.open()); }
    void cleanup() { m_db.close(); }

    // The fault seam fails the COMMIT before it reaches the engine or once the engine has made it.
    void theOutcomeIsWhatTheServerMade_data()
    {
        QTest::addColumn<db::FaultPoint>("point");
        QTest::addColumn<db::ErrorKind>("kind");
        QTest::addColumn<db::Fault>("fault");
        QTest::addColumn<db::CommitOutcome>("told");
        QTest::addColumn<bool>("stands");
        const auto Before = FaultPoint::BeforeEngine;
        const auto After = FaultPoint::AfterEngine;
        QTest::newRow("link lost before the commit") << Before << ErrorKind::LostConnection << Fault::Once
                                                     << CommitOutcome::RolledBack << false;
        QTest::newRow("link lost after the commit") << After << ErrorKind::LostConnection << Fault::Once
                                                    << CommitOutcome::Committed << true;
        QTest::newRow("time-out before the commit") << Before << ErrorKind::Timeout << Fault::Once << CommitOutcome::RolledBack
                                                    << false;
        QTest::newRow("time-out after the commit") << After << ErrorKind::Timeout << Fault::Once << CommitOutcome::Committed
                                                   << true;
        // The database stays away: the look-up cannot run, whatever the server made.
        QTest::newRow("away before the commit") << Before << ErrorKind::LostConnection << Fault::FromThenOn
                                                << CommitOutcome::Unknown << false;
        QTest::newRow("away after the commit") << After << ErrorKind::LostConnection << Fault::FromThenOn
                                               << CommitOutcome::Unknown << true;
    }
    void theOutcomeIsWhatTheServerMade()
    {
        QFETCH(db::FaultPoint, point);
        QFETCH(db::ErrorKind, kind);
        QFETCH(db::Fault, fault);
        QFETCH(db::CommitOutcome, told);
        QFETCH(bool, stands);
        Connection &c = m_db.conn();
        std::unique_ptr<Connection> other = m_db.connect();
        QVERIFY(other);
        c.executeScript(QStringLiteral("CREATE TEMPORARY TABLE surgivant_session_probe (ID INTEGER)"));

        c.failStatement(QStringLiteral("COMMIT"), kind, point, fault);
        const CommitResult result = saveRow(c, QStringLiteral("STATION..tbNurseSetup"), QStringLiteral("K"));
        c.clearFault();

        QCOMPARE(result.outcome, told);
        QVERIFY(result.lookedUp);
        QCOMPARE(rowStands(*other, QStringLiteral("STATION..tbNurseSetup"), QStringLiteral("K")), stands);
        // The connection goes on in a session of its own, outside any transaction.
        QCOMPARE(c.transactionDepth(), 0);
        QVERIFY(errorOf([&] { c.scalar(QStringLiteral("SELECT COUNT(*) FROM surgivant_session_probe")); }).code() != u"none");
        QCOMPARE(saveRow(c, QStringLiteral("STATION..tbNurseSetup"), QStringLiteral("L")).outcome, CommitOutcome::Committed);
        QVERIFY(rowStands(*other, QStringLiteral("STATION..tbNurseSetup"), QStringLiteral("L")));
    }

    // An answered commit, made or refused, is no case for a look-up.
    void anAnsweredCommitIsNotLookedUp()
    {
        Connection &c = m_db.conn();
        int looked = 0;
        const CommitResult made = saveRow(c, QStringLiteral("STATION..tbNurseSetup"), QStringLiteral("K"), &looked);
        QCOMPARE(made.outcome, CommitOutcome::Committed);
        QVERIFY(!made.lookedUp);
        c.failStatement(QStringLiteral("COMMIT"), ErrorKind::Serialization, FaultPoint::BeforeEngine);
        const DbError refused = errorOf([&] { saveRow(c, QStringLiteral("STATION..tbNurseSetup"), QStringLiteral("L"), &looked); });
        QCOMPARE(refused.kind(), ErrorKind::Serialization);
        QCOMPARE(looked, 0);
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbNurseSetup")), 1);
        QCOMPARE(c.transactionDepth(), 0);
    }

    // The server's process of the session ends itself inside the COMMIT.
    void aSessionEndedDuringTheCommitIsFoundRolledBack()
    {
        if (!onPostgres())
            return; // an embedded file has no server session to end
        Connection &c = m_db.conn();
        c.executeScript(QStringLiteral(
            "CREATE FUNCTION STATION..surgivant_end_session() RETURNS trigger LANGUAGE plpgsql AS $body$ BEGIN "
            "PERFORM pg_terminate_backend(pg_backend_pid()); PERFORM pg_sleep(10); RETURN NULL; END $body$;"
            "CREATE CONSTRAINT TRIGGER surgivant_end_session AFTER INSERT ON STATION..tbNurseSetup "
            "DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION STATION..surgivant_end_session()"));
        const CommitResult result = saveRow(c, QStringLiteral("STATION..tbNurseSetup"), QStringLiteral("K"));
        QCOMPARE(result.outcome, CommitOutcome::RolledBack);
        QVERIFY(result.lookedUp);
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbNurseSetup")), 0);
    }

    // The client gives up a COMMIT whose server process goes on, deaf to the cancel, and would commit
    // after a look-up that came too soon: that process is ended first, and what the save is told is what
    // stands once it is gone.
    void aServerProcessStillAtTheCommitIsEndedBeforeTheLookUp()
    {
        if (!onPostgres())
            return; // only a server process can go on without its client
        Connection &c = m_db.conn();
        c.executeScript(QStringLiteral(
            "CREATE FUNCTION STATION..surgivant_slow_commit() RETURNS trigger LANGUAGE plpgsql AS $body$ BEGIN "
            "FOR i IN 1..60 LOOP BEGIN PERFORM pg_sleep(0.1); EXCEPTION WHEN query_canceled THEN NULL; END; END LOOP; "
            "RETURN NULL; END $body$;"
            "CREATE CONSTRAINT TRIGGER surgivant_slow_commit AFTER INSERT ON STATION..tbNurseSetup "
            "DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION STATION..surgivant_slow_commit()"));
        std::unique_ptr<Connection> other = m_db.connect();
        QVERIFY(other);
        const qint64 process = serverProcess(c);
        c.setCommandTimeout(1);

        const CommitResult result = saveRow(c, QStringLiteral("STATION..tbNurseSetup"), QStringLiteral("K"));
        QVERIFY(result.lookedUp);
        QVERIFY2(processEnded(*other, process, 200), "the session's server process outlived the look-up");
        QCOMPARE(result.outcome, rowStands(*other, QStringLiteral("STATION..tbNurseSetup"), QStringLiteral("K"))
                                     ? CommitOutcome::Committed
                                     : CommitOutcome::RolledBack);
    }

    // The server's process of the session stops before it answers the COMMIT: while it is stopped nothing
    // can tell what it will make of it, and the save is told so within a bounded wait.
    void aStoppedServerProcessLeavesTheOutcomeUnknown()
    {
        if (!onPostgres())
            return; // only a server process can be stopped
        ThrowawayServer server;
        QVERIFY(server.start());
        Connection c(server.settings());
        Connection other(server.settings());
        c.executeScript(QStringLiteral("CREATE TABLE surgivant_probe (Field TEXT, value TEXT)"));
        c.setCommandTimeout(1);
        const qint64 process = serverProcess(c);

        QElapsedTimer waited;
        waited.start();
        CommitResult result;
        {
            Transaction tx(c);
            c.execute(QStringLiteral("INSERT INTO surgivant_probe (Field, value) VALUES ('K', '1')"));
            QVERIFY(ThrowawayServer::pause(process));
            auto resume = qScopeGuard([process] { ThrowawayServer::resume(process); });
            result = commitOrLookUp(tx, c, [](Connection &fresh) {
                return rowStands(fresh, QStringLiteral("surgivant_probe"), QStringLiteral("K"));
            });
        }
        const qint64 ms = waited.elapsed();

        QCOMPARE(result.outcome, CommitOutcome::Unknown);
        QVERIFY(result.lookedUp);
        QVERIFY2(ms < 1000 + StatementWatch::GraceSeconds * 1000 + 500 + 2000, qPrintable(QString::number(ms)));
        // Resumed, the process finds itself ended: it makes nothing of the COMMIT it never read.
        QVERIFY(processEnded(other, process, 5000));
        QVERIFY(!rowStands(other, QStringLiteral("surgivant_probe"), QStringLiteral("K")));
        QCOMPARE(value::integer(c.scalar(QStringLiteral("SELECT 1"))), 1);
    }
};

SURGIVANT_TEST_MAIN(tst_UnansweredCommit)
#include "tst_UnansweredCommit.moc"
