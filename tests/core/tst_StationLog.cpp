/*
 * Exercises the station log writer, which stores a row at once, parks it in a queue file when the
 * database cannot take it, or makes it part of the caller's open transaction. Faults are set on
 * the session's connection with failStatement(), rows go in through WriteStationLog(), and the
 * result is read back from the table and from PendingStationLogRows(). The queue empties through
 * FlushStationLog() or through the next write that succeeds. The queue file is shared state that
 * outlives a closed database, so each test starts by removing it.
 */
#include "Connection.h"
#include "Dialect.h"
#include "HospitalDatabase.h"
#include "MessageScript.h"
#include "Session.h"
#include "SessionDatabase.h"
#include "StationLog.h"
#include "TestMain.h"
#include "Transaction.h"

#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace core;

class tst_StationLog : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    // Shared by all tests of the class and removed only with the test object, so a queue file
    // written by one test would still be there for the next.
    QTemporaryDir m_home;

private Q_SLOTS:
    void init()
    {
        core::resetProcessState();
        QVERIFY(m_home.isValid());
        // The data directory is redirected before the path of the queue file is asked for, so the
        // removal below reaches into the temporary directory and not into that of the account
        // running the tests.
        qputenv("XDG_DATA_HOME", m_home.path().toUtf8());
        QFile::remove(StationLogQueueFile());
        QVERIFY(m_db.open());
    }
    void cleanup()
    {
        // An observer set by a test captures a local list by reference. It is detached here so
        // that no later write calls it after that list is gone.
        setStationLogQueueObserver(nullptr);
        qunsetenv("XDG_DATA_HOME");
        m_db.close();
    }

    void rowTheDatabaseCannotTakeWaitsAndIsWrittenWhenItAnswers_data()
    {
        // The kind travels as an int and is cast back to db::ErrorKind in the test, so the column
        // needs only a type that QTest already knows.
        QTest::addColumn<int>("kind");
        QTest::newRow("connection lost") << int(db::ErrorKind::LostConnection);
        QTest::newRow("no answer") << int(db::ErrorKind::Timeout);
        QTest::newRow("locked file") << int(db::ErrorKind::Busy);
        QTest::newRow("read-only file") << int(db::ErrorKind::Permission);
    }
    void rowTheDatabaseCannotTakeWaitsAndIsWrittenWhenItAnswers()
    {
        QFETCH(int, kind);
        db::Connection &c = m_db.conn();
        QList<int> told;
        setStationLogQueueObserver([&told](int pending) { told.append(pending); });
        const QDateTime down(QDate(2026, 3, 4), QTime(9, 15));
        const QDateTime back(QDate(2026, 3, 4), QTime(9, 40));
        c.setFixedServerTime(down);
        // Counting from the next statement, the first and all later ones fail until clearFault(),
        // so a second attempt within the same write would not get through either.
        c.failStatement(1, db::Fault::FromThenOn, db::ErrorKind(kind));
        MessageScript script;
        WriteStationLog(QStringLiteral("26000112"), QStringLiteral("PRINT"), QStringLiteral("RN100"), QStringLiteral("OR"));
        WriteStationLog(QStringLiteral("26000113"), QStringLiteral("PRINT"), QStringLiteral("RN100"), QStringLiteral("OR"));
        QVERIFY(script.shown().isEmpty());
        // The fault has to be lifted before the table is counted below, since the count needs a
        // database that answers.
        c.clearFault();
        QCOMPARE(PendingStationLogRows(), 2);
        // The observer is given the length of the queue after each parked row: 1 after the first
        // write, 2 after the second.
        QCOMPARE(told, (QList<int>{1, 2}));
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbStationLogs")), 0);
        struct stat st{};
        QCOMPARE(::stat(QFile::encodeName(StationLogQueueFile()).constData(), &st), 0);
        // The mask keeps the nine permission bits and drops the file type. 0600 leaves reading and
        // writing to the owner and nothing to the group or others.
        QCOMPARE(int(st.st_mode & 0777), 0600);

        // The server's clock moves from 9:15 to 9:40 before the database is used again. A waiting
        // row stamped on delivery would carry 9:40 and fail the comparison below; it has to keep
        // the time at which it was first logged.
        c.setFixedServerTime(back);
        // No flush is called here: a write that gets through also takes the waiting rows along.
        WriteStationLog(QStringLiteral("26000114"), QStringLiteral("PRINT"), QStringLiteral("RN100"), QStringLiteral("OR"));
        // Sorted by StationLogID, the waiting rows are expected first and in the order they were
        // queued, followed by the row that set them free.
        db::ResultSet rs = c.query(QStringLiteral("SELECT Idnum, Transdate, Hostname FROM STATION..tbStationLogs "
                                                  "ORDER BY StationLogID"));
        QCOMPARE(rs.rowCount(), 3);
        for (const auto &[subject, at] : {std::pair{"26000112", down}, std::pair{"26000113", down}, std::pair{"26000114", back}}) {
            QVERIFY(rs.next());
            QCOMPARE(rs.text(QStringLiteral("Idnum")), QLatin1String(subject));
            QCOMPARE(rs.dateTime(QStringLiteral("Transdate")), at);
            QCOMPARE(rs.text(QStringLiteral("Hostname")), QSysInfo::machineHostName());
        }
        QCOMPARE(PendingStationLogRows(), 0);
        // A drained queue leaves no file at all, not an empty one.
        QVERIFY(!QFile::exists(StationLogQueueFile()));
        QCOMPARE(told.last(), 0);
    }

    // A waiting row follows its database, not the address it was written under: another database never
    // takes it, the same one reached under another address does.
    void waitingRowsStayWhileTheDatabaseStillFailsAndGoToTheirOwnDatabase()
    {
        db::Connection &c = m_db.conn();
        c.failStatement(1, db::Fault::FromThenOn, db::ErrorKind::LostConnection);
        WriteStationLog(QStringLiteral("26000112"), QStringLiteral("PRINT"), QStringLiteral("RN100"), QStringLiteral("OR"));
        // The return value is the number of rows still waiting, so a flush that fails reports 1
        // here and one that delivers reports 0 further down.
        QCOMPARE(FlushStationLog(c), 1);
        c.clearFault();

        // The second database answers and has the same table, so only the row's tie to its own
        // database can keep it in the queue.
        TestDatabase other;
        QVERIFY(other.open());
        QCOMPARE(FlushStationLog(other.conn()), 1);
        QCOMPARE(other.count(QStringLiteral("STATION..tbStationLogs")), 0);

        db::ConnectionSettings moved = m_db.settings();
        // Both branches change the text of the settings but not the database they lead to. For
        // SQLite a path such as /tmp/x/a.db becomes /tmp/x/./a.db, which names the same file; for
        // a server a connection parameter is added.
        if (moved.engine == db::Engine::SQLite)
            moved.sqlitePath = QFileInfo(moved.sqlitePath).path() + QStringLiteral("/./") + QFileInfo(moved.sqlitePath).fileName();
        else
            moved.parameters.append({QStringLiteral("connect_timeout"), QStringLiteral("7")});
        // Guards the test itself: if both settings gave the same text, the flush below would show
        // nothing about a changed address.
        QVERIFY(moved.toString() != m_db.settings().toString());
        const std::unique_ptr<db::Connection> movedConnection = hospital_db::open(moved, hospital_db::Demo::Never);
        QCOMPARE(FlushStationLog(*movedConnection), 0);
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbStationLogs")), 1);
        // The row left the queue through the other connection, so the original one finds nothing
        // to write and the count stays at 1.
        QCOMPARE(FlushStationLog(c), 0);
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbStationLogs")), 1);
    }

    void writesOneRowWithTheServersTimeAndThisWorkstation()
    {
        const QDateTime serverTime(QDate(2026, 3, 4), QTime(9, 15, 30));
        m_db.conn().setFixedServerTime(serverTime);
        MessageScript script;
        // The apostrophes would end a quoted text early if the remark were pasted into the
        // statement; the row must come back with them intact.
        WriteStationLog(QStringLiteral("26000112"), QStringLiteral("RESET OR CHART: DR. O'BRIEN'S ORDER"),
                        QStringLiteral("RN100"), QStringLiteral("OR"));
        QVERIFY(script.done());
        db::ResultSet rs = m_db.conn().query(
            QStringLiteral("SELECT Idnum, Transdate, Remarks, UserID, Hostname, StationID FROM STATION..tbStationLogs"),
            {}, db::Cursor::Client);
        QCOMPARE(rs.rowCount(), 1);
        QVERIFY(rs.next());
        QCOMPARE(rs.text(QStringLiteral("Idnum")), QStringLiteral("26000112"));
        QCOMPARE(rs.dateTime(QStringLiteral("Transdate")), serverTime);
        QCOMPARE(rs.text(QStringLiteral("Remarks")), QStringLiteral("RESET OR CHART: DR. O'BRIEN'S ORDER"));
        QCOMPARE(rs.text(QStringLiteral("UserID")), QStringLiteral("RN100"));
        QCOMPARE(rs.text(QStringLiteral("Hostname")), QSysInfo::machineHostName());
        QCOMPARE(rs.text(QStringLiteral("StationID")), QStringLiteral("OR"));
    }

    void aFailingWriteShowsNothingAndReturns()
    {
        // Outside a transaction a failing insert must not throw into the caller: an exception
        // leaving WriteStationLog() would end this test.
        m_db.conn().executeScript(QStringLiteral("DROP TABLE STATION..tbStationLogs"));
        MessageScript script;
        WriteStationLog(QStringLiteral("26000112"), QStringLiteral("PRINT"), QStringLiteral("RN100"), QStringLiteral("OR"));
        QVERIFY(script.done());
        QVERIFY(script.shown().isEmpty());

        // Without a connection in the session there is not even a statement to fail, and the call
        // must still return quietly.
        session().connection = nullptr;
        WriteStationLog(QStringLiteral("26000112"), QStringLiteral("PRINT"), QStringLiteral("RN100"), QStringLiteral("OR"));
        QVERIFY(script.shown().isEmpty());
    }

    // Inside a transaction the row is part of the action: a row that cannot be written fails the action,
    // which then leaves nothing behind, and nothing waits in the queue for it.
    void aRowThatFailsInsideTheCallersTransactionFailsTheAction_data()
    {
        // The failure is a name the test branches on, because the cases strike at different
        // points: the table is dropped before the transaction, the faults are set between the two
        // inserts, and the NUL travels in the remark.
        QTest::addColumn<QString>("failure");
        QTest::newRow("missing table") << "drop";
        QTest::newRow("connection lost") << "lost";
        QTest::newRow("no answer") << "timeout";
        QTest::newRow("NUL in the remark") << "nul";
    }
    void aRowThatFailsInsideTheCallersTransactionFailsTheAction()
    {
        QFETCH(QString, failure);
        db::Connection &c = m_db.conn();
        if (failure == u"drop")
            c.executeScript(QStringLiteral("DROP TABLE STATION..tbStationLogs"));
        // Only the "nul" case has a remark that is itself the cause of the failure; the others use
        // a plain one so that nothing but the dropped table or the fault can be to blame.
        const QString remark = failure == u"nul" ? QStringLiteral("RESET OR CHART: A") + QChar(u'\0') : QStringLiteral("RIGHTS");
        MessageScript script;
        bool failed = false;
        try {
            // The transaction lives inside the try block, so its destructor has already run when
            // the handler is entered. The depth and the tables checked below therefore show the
            // state after the rollback.
            db::Transaction tx(c);
            // Plays the caller's own action. It succeeds, and must still vanish when the log row
            // after it fails.
            c.execute(QStringLiteral("INSERT INTO STATION..tbNurseUserRights (EmployeeID, EmployeeRights) VALUES (?, ?)"),
                      {QStringLiteral("RN1"), QStringLiteral("|1")});
            // Set after the first insert, so that the statement counted as 1 is the next one,
            // which belongs to the log write. Set earlier, it would fail the rights row instead.
            if (failure == u"lost")
                c.failStatement(1, db::Fault::Once, db::ErrorKind::LostConnection);
            else if (failure == u"timeout")
                c.failStatement(1, db::Fault::Once, db::ErrorKind::Timeout);
            WriteStationLog(QStringLiteral("RN1"), remark, QStringLiteral("RN100"), QStringLiteral("OR"));
            tx.commit();
        } catch (const db::DbError &) {
            failed = true;
        }
        c.clearFault();
        QVERIFY(failed);
        QVERIFY(script.shown().isEmpty());
        QCOMPARE(c.transactionDepth(), 0);
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbNurseUserRights")), 0);
        // In the "drop" case there is no table left to count.
        if (failure != u"drop")
            QCOMPARE(m_db.count(QStringLiteral("STATION..tbStationLogs")), 0);
        // A queued row would later record an action that was rolled back.
        QCOMPARE(PendingStationLogRows(), 0);
    }

    // A flush whose commit landed though the answer was lost keeps its rows: written again, the table
    // takes each of them once.
    void aWaitingRowWrittenAgainIsStoredOnce()
    {
        db::Connection &c = m_db.conn();
        c.failStatement(1, db::Fault::FromThenOn, db::ErrorKind::LostConnection);
        WriteStationLog(QStringLiteral("26000112"), QStringLiteral("PRINT"), QStringLiteral("RN100"), QStringLiteral("OR"));
        WriteStationLog(QStringLiteral("26000113"), QStringLiteral("PRINT"), QStringLiteral("RN100"), QStringLiteral("OR"));
        c.clearFault();
        QFile queue(StationLogQueueFile());
        QVERIFY(queue.open(QIODevice::ReadOnly));
        // The file is copied while both rows wait. Putting these bytes back after the delivery
        // gives a queue whose rows the table already holds.
        const QByteArray waiting = queue.readAll();
        queue.close();

        QCOMPARE(FlushStationLog(c), 0);
        // The flush removed the file, so opening it for writing creates it anew. The count of 2
        // that follows shows that the number comes from the file and not from memory.
        QVERIFY(queue.open(QIODevice::WriteOnly));
        queue.write(waiting);
        queue.close();
        QCOMPARE(PendingStationLogRows(), 2);
        // Reports 0 although no row is added: a row the table already has counts as delivered and
        // leaves the queue.
        QCOMPARE(FlushStationLog(c), 0);
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Idnum = ?"), {QStringLiteral("26000112")}).toInt(), 1);
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbStationLogs")), 2);
        // Rows written straight away carry an id of their own each, and many alike may stand side by side.
        WriteStationLog(QStringLiteral("26000114"), QStringLiteral("PRINT"), QStringLiteral("RN100"), QStringLiteral("OR"));
        // The same arguments twice give two rows, 2 + 2 = 4 in all. Duplicates are recognised by
        // the id a row carries, not by its contents.
        WriteStationLog(QStringLiteral("26000114"), QStringLiteral("PRINT"), QStringLiteral("RN100"), QStringLiteral("OR"));
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbStationLogs")), 4);
    }

    // The server stored the row and went away before it answered: the row waits all the same, and the
    // table holds it once when the queue is written.
    void aRowStoredThoughItsAnswerWasLostIsHeldOnce()
    {
        db::Connection &c = m_db.conn();
        // The fault is tied to the exact text of the statement, so a change to the writer's insert
        // has to be repeated here or the fault never fires. AfterEngine lets the engine carry out
        // the insert before the error is raised. ON CONFLICT on QueueID is what turns the second
        // delivery into a no-op.
        c.failStatement(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, "
                                       "StationID, QueueID) VALUES (?, GETDATE(), ?, ?, ?, ?, ?) ON CONFLICT (QueueID) "
                                       "DO NOTHING"),
                        db::ErrorKind::LostConnection, db::FaultPoint::AfterEngine);
        WriteStationLog(QStringLiteral("26000112"), QStringLiteral("PRINT"), QStringLiteral("RN100"), QStringLiteral("OR"));
        // At this point the row exists twice, once in the table and once in the queue, because the
        // writer only knows that it got no answer.
        QCOMPARE(PendingStationLogRows(), 1);
        QCOMPARE(FlushStationLog(c), 0);
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbStationLogs")), 1);
    }

    void aRowWrittenInsideTheCallersTransactionIsKept()
    {
        db::Connection &c = m_db.conn();
        db::Transaction tx(c);
        WriteStationLog(QStringLiteral("26000112"), QStringLiteral("PRINT"), QStringLiteral("RN100"), QStringLiteral("OR"));
        // The writer must leave the commit to the caller. A level it opened and forgot to close
        // would show as a depth above 0 below.
        tx.commit();
        QCOMPARE(m_db.count(QStringLiteral("STATION..tbStationLogs")), 1);
        QCOMPARE(c.transactionDepth(), 0);
    }
};

SURGIVANT_TEST_MAIN(tst_StationLog)
#include "tst_StationLog.moc"
