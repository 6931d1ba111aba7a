#include "Connection.h"
#include "DbError.h"
#include "ErrorOf.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "StatementWatch.h"
#include "ThrowawayServer.h"
#include "Transaction.h"

#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QThread>

using namespace db;

namespace {

// What a loaded test machine may add to a wait that the program bounds.
constexpr qint64 SlackMs = 1500;

bool onPostgres()
{
    return TestDatabase::engineName() == QLatin1String("postgresql");
}

// A statement that keeps the engine busy far longer than any time-out under test.
QString endlessStatement(Engine engine)
{
    return engine == Engine::PostgreSQL
               ? QStringLiteral("SELECT pg_sleep(60)")
               : QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT MAX(i) FROM n");
}

// True when the temporary table of that name is still there: it lives as long as one session.
bool sessionTableExists(Connection &c)
{
    try {
        c.scalar(QStringLiteral("SELECT COUNT(*) FROM surgivant_session_probe"));
        return true;
    } catch (const DbError &) {
        return false;
    }
}

// The parent of a process: for a server's backend, the server's main process.
qint64 parentProcess(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    // "pid (name) state ppid ...": the name may hold blanks and brackets of its own.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() : 0;
}

} // namespace

class tst_ConnectionFaults : public QObject
{
    Q_OBJECT

    TestDatabase m_db;

private Q_SLOTS:
    void init() { QVERIFY(m_db.open()); }
    void cleanup() { m_db.close(); }

    void lostSessionIsOpenedAgainByTheNextStatement()
    {
        Connection &c = m_db.conn();
        c.executeScript(QStringLiteral("CREATE TEMPORARY TABLE surgivant_session_probe (ID INTEGER)"));
        c.failStatement(1, Fault::Once, ErrorKind::LostConnection);
        QCOMPARE(int(errorOf([&] { c.scalar(QStringLiteral("SELECT 1")); }).kind()), int(ErrorKind::LostConnection));
        QVERIFY(c.isLost());

        QCOMPARE(value::integer(c.scalar(QStringLiteral("SELECT 7"))), 7);
        QVERIFY(!c.isLost());
        QVERIFY(!sessionTableExists(c));
        // The new session carries the hospital's functions and names as the first one did, and keeps the
        // folded copies that the name searches compare.
        QCOMPARE(value::integer(c.scalar(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs"))), 0);
        c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbMaster (HospNum, LastName) VALUES ('H1', 'ÑOÑO')"));
        c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate) VALUES ('A1', 'H1', GETDATE())"));
        ResultSet found = c.call(QStringLiteral("STATION..sp_Get_OR_PatientList"),
                                 {QStringLiteral("A"), QStringLiteral("ñoñ"), QString(), QString()});
        QVERIFY(found.next());
        QCOMPARE(found.text(QStringLiteral("IDNum")), QStringLiteral("A1"));
    }

    void workOfTheLostSessionIsNotContinuedInTheNewOne()
    {
        Connection &c = m_db.conn();
        const QString insert = QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value) VALUES (?, ?)");
        {
            Transaction tx(c);
            c.execute(insert, {QStringLiteral("A"), QStringLiteral("1")});
            c.failStatement(1, Fault::Once, ErrorKind::LostConnection);
            QVERIFY(errorOf([&] { c.execute(insert, {QStringLiteral("B"), QStringLiteral("2")}); }).kind()
                    == ErrorKind::LostConnection);
            QCOMPARE(int(errorOf([&] { c.execute(insert, {QStringLiteral("C"), QStringLiteral("3")}); }).kind()),
                     int(ErrorKind::LostConnection));
        }
        QCOMPARE(c.transactionDepth(), 0);
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbNurseSetup")), 0);
    }

    void stoppedServerIsToldInPlainWordsAndReachedAgainOnceBack()
    {
        if (!onPostgres())
            return; // a server to stop is PostgreSQL's; the embedded file has none
        ThrowawayServer server;
        QVERIFY(server.start());
        Connection c(server.settings());
        QCOMPARE(value::integer(c.scalar(QStringLiteral("SELECT 1"))), 1);

        QVERIFY(server.stop());
        const DbError lost = errorOf([&] { c.scalar(QStringLiteral("SELECT 2")); });
        QCOMPARE(int(lost.kind()), int(ErrorKind::LostConnection));
        QCOMPARE(lost.message(), QStringLiteral("The connection to the database server was lost. The next action connects again."));
        // The driver's words stay for the log.
        QVERIFY2(lost.detail().contains(QLatin1String("terminating connection"))
                     || lost.detail().contains(QLatin1String("server closed the connection")),
                 qPrintable(lost.detail()));
        QVERIFY(QString::fromUtf8(lost.what()).contains(lost.detail()));
        // While the server is down each action says so at once.
        QElapsedTimer waited;
        waited.start();
        const DbError down = errorOf([&] { c.scalar(QStringLiteral("SELECT 3")); });
        QCOMPARE(int(down.kind()), int(ErrorKind::LostConnection));
        QCOMPARE(down.message(), QStringLiteral("The database server cannot be reached. The next action tries again."));
        QVERIFY2(down.detail().contains(QLatin1String("connect"), Qt::CaseInsensitive), qPrintable(down.detail()));
        QVERIFY(waited.elapsed() < 5000);

        QVERIFY(server.start());
        QCOMPARE(value::integer(c.scalar(QStringLiteral("SELECT 4"))), 4);
        QVERIFY(!c.isLost());
    }

    void statementPastTheCommandTimeoutIsCancelledByTheClient()
    {
        Connection &c = m_db.conn();
        c.setCommandTimeout(1);
        QElapsedTimer waited;
        waited.start();
        const DbError e = errorOf([&] { c.scalar(endlessStatement(c.engine())); });
        const qint64 ms = waited.elapsed();
        QCOMPARE(int(e.kind()), int(ErrorKind::Timeout));
        QVERIFY2(e.message().contains(QLatin1String("did not answer within 1 seconds")), qPrintable(e.message()));
        QVERIFY2(ms >= 900 && ms < 1000 + SlackMs, qPrintable(QString::number(ms)));
        // The engine answered the cancel: the same session goes on.
        QVERIFY(!c.isLost());
        QCOMPARE(value::integer(c.scalar(QStringLiteral("SELECT 5"))), 5);
    }

    void hungServerIsGivenUpWithinTheTimeoutAndItsGrace()
    {
        if (!onPostgres())
            return; // only a server process can stall; the embedded engine runs in this one
        ThrowawayServer server;
        QVERIFY(server.start());
        Connection c(server.settings());
        c.setCommandTimeout(1);
        const qint64 backend = value::integer64(c.scalar(QStringLiteral("SELECT pg_backend_pid()")));
        QVERIFY(ThrowawayServer::pause(backend));
        QElapsedTimer waited;
        waited.start();
        const DbError e = errorOf([&] { c.scalar(QStringLiteral("SELECT 6")); });
        const qint64 ms = waited.elapsed();
        QVERIFY(ThrowawayServer::resume(backend));
        QCOMPARE(int(e.kind()), int(ErrorKind::Timeout));
        QVERIFY2(e.message().contains(QLatin1String("did not answer within 1 seconds")), qPrintable(e.message()));
        QVERIFY2(ms < 1000 + StatementWatch::GraceSeconds * 1000 + SlackMs, qPrintable(QString::number(ms)));
        QVERIFY(c.isLost());
        QCOMPARE(value::integer(c.scalar(QStringLiteral("SELECT 7"))), 7);
        QVERIFY(value::integer64(c.scalar(QStringLiteral("SELECT pg_backend_pid()"))) != backend);
    }

    // A save waits for another workstation's lock the busy time-out once, also when it is a save that is
    // run again on a conflict.
    void writeOnALockedFileWaitsTheBusyTimeoutOnceAndSaysSo_data()
    {
        QTest::addColumn<bool>("runAgainOnConflict");
        QTest::newRow("one transaction") << false;
        QTest::newRow("a save run again on a conflict") << true;
    }
    void writeOnALockedFileWaitsTheBusyTimeoutOnceAndSaysSo()
    {
        QFETCH(bool, runAgainOnConflict);
        if (onPostgres())
            return; // the lock of a whole file is the embedded engine's
        std::unique_ptr<Connection> other = m_db.connect();
        QVERIFY(other);
        Transaction holding(*other);
        other->execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value) VALUES ('K', '1')"));
        Connection &c = m_db.conn();
        const auto save = [&] {
            Transaction tx(c);
            c.execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value) VALUES ('L', '2')"));
            tx.commit();
        };
        QElapsedTimer waited;
        waited.start();
        const DbError e = errorOf([&] {
            if (runAgainOnConflict)
                retryOnConflict(c, save);
            else
                save();
        });
        const qint64 ms = waited.elapsed();
        QCOMPARE(int(e.kind()), int(ErrorKind::Busy));
        QVERIFY2(e.message().startsWith(QLatin1String("The database is busy")), qPrintable(e.message()));
        QVERIFY2(ms >= Connection::BusyTimeoutSeconds * 1000 - 100 && ms < Connection::BusyTimeoutSeconds * 1000 + SlackMs,
                 qPrintable(QString::number(ms)));
    }

    // A server that let a connect wait and fail is not waited for again at each action: while it stays
    // silent the next action and the next sign-in fail within a short probe, in the same plain words, and
    // the status is told once; the first action after it is back goes through, without waiting out the
    // pause.
    void unansweredServerIsNotWaitedForAgainAndIsReachedAsSoonAsItIsBack()
    {
        if (!onPostgres())
            return; // only a server process can leave a connect unanswered
        ThrowawayServer server;
        QVERIFY(server.start());
        QList<bool> told;
        setServerAnswerObserver([&told](bool answering) { told.append(answering); });
        const auto stopTelling = qScopeGuard([] { setServerAnswerObserver(nullptr); });
        Connection c(server.settings());
        const qint64 postmaster = parentProcess(value::integer64(c.scalar(QStringLiteral("SELECT pg_backend_pid()"))));
        QVERIFY(postmaster > 1);
        // The server takes no new session; the link of this one goes, so the next action connects again.
        QVERIFY(ThrowawayServer::pause(postmaster));
        auto resume = qScopeGuard([postmaster] { ThrowawayServer::resume(postmaster); });
        c.failStatement(1, Fault::Once, ErrorKind::LostConnection);
        errorOf([&] { c.scalar(QStringLiteral("SELECT 1")); });

        QElapsedTimer waited;
        waited.start();
        const DbError first = errorOf([&] { c.scalar(QStringLiteral("SELECT 2")); });
        const qint64 firstMs = waited.restart();
        const DbError second = errorOf([&] { c.scalar(QStringLiteral("SELECT 3")); });
        const qint64 secondMs = waited.restart();
        const DbError signIn = errorOf([&] { Connection another(server.settings()); });
        const qint64 signInMs = waited.elapsed();
        resume.dismiss();
        QVERIFY(ThrowawayServer::resume(postmaster));

        QCOMPARE(int(first.kind()), int(ErrorKind::LostConnection));
        QCOMPARE(first.message(), QStringLiteral("The database server is not answering. The next action tries again."));
        QVERIFY2(first.detail().contains(QLatin1String("timeout expired")), qPrintable(first.detail()));
        QVERIFY2(firstMs >= 9000, qPrintable(QString::number(firstMs)));
        for (const auto &[e, ms] : {std::pair{second, secondMs}, std::pair{signIn, signInMs}}) {
            QCOMPARE(int(e.kind()), int(ErrorKind::LostConnection));
            QCOMPARE(e.message(), first.message());
            QVERIFY2(ms < Connection::UnansweredProbeMs + SlackMs, qPrintable(QString::number(ms)));
        }
        QCOMPARE(told, QList<bool>{false});

        // Back well within the pause: the very next action works.
        QCOMPARE(value::integer(c.scalar(QStringLiteral("SELECT 4"))), 4);
        QVERIFY2(waited.elapsed() < Connection::UnansweredRetrySeconds * 1000, qPrintable(QString::number(waited.elapsed())));
        QCOMPARE(told, (QList<bool>{false, true}));
    }

    void textWithANulCharacterIsRefusedBeforeTheEngine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("alone") << QString(QChar(u'\0'));
        QTest::newRow("inside a name") << QStringLiteral("SAN") + QChar(u'\0') + QStringLiteral("TOS");
        QTest::newRow("at the end") << QStringLiteral("SANTOS") + QChar(u'\0');
    }
    void textWithANulCharacterIsRefusedBeforeTheEngine()
    {
        QFETCH(QString, text);
        Connection &c = m_db.conn();
        const int sent = c.statementCount();
        const DbError e = errorOf([&] {
            c.execute(QStringLiteral("INSERT INTO STATION..tbNurseSetup (Field, value) VALUES (?, ?)"),
                      {QStringLiteral("K"), text});
        });
        QVERIFY2(e.message().contains(QLatin1String("NUL character")), qPrintable(e.message()));
        QCOMPARE(c.statementCount(), sent);
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbNurseSetup")), 0);
        QVERIFY(errorOf([&] { c.query(QStringLiteral("SELECT * FROM STATION..tbNurseSetup WHERE Field = ?"), {text}); })
                    .message()
                    .contains(QLatin1String("NUL character")));
    }
};

SURGIVANT_TEST_MAIN(tst_ConnectionFaults)
#include "tst_ConnectionFaults.moc"
