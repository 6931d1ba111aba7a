// The actions that write a station-log row inside their own transaction, failed at each of their
// statements in turn and with the server's session ending at their commit: the action and its row are
// stored both or neither, and the queue never holds a row of an action that rolled back.
#include "ErrorOf.h"
#include "RecordSave.h"
#include "RecordSignOff.h"
#include "SessionScope.h"
#include "StationLog.h"
#include "TableRows.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "edit_schedule_queries.h"
#include "operative_record_queries.h"
#include "schedule_queries.h"

#include <QTemporaryDir>
#include <functional>

using namespace operative_record;

namespace {

// The tables a snapshot covers. The station log stands beside the two tables the actions change,
// so one comparison shows both a half-stored action and a row stored without its action.
const char *const Watched[] = {"STATION..tbORMasterFile", "SCHEDULE..tbORScheduleDetails", "STATION..tbStationLogs"};

const QString Admission = QStringLiteral("2612001");
// The demo nurse who may save and reset operative records.
const QString Nurse = QStringLiteral("1001");
// The booking number init inserts, fixed here so that the booking edit, its remark and its check
// all name the same row.
constexpr qint64 Booking = 9001;

// One case of the walk. The remark and user, together with the admission, pick out the row that
// logRows counts, so they must match what act writes to the letter.
struct Action
{
    const char *name;
    // The station-log row the action writes once it is carried out.
    QString remark;
    QString user;
    // Reports failure only by throwing: throwsNot takes a normal return as the action carried out.
    std::function<void(db::Connection &, qint64 record)> act;
    // True once the action is carried out in the database.
    std::function<bool(TestDatabase &, qint64 record)> done;
};

// The column name goes into the SQL text because a placeholder cannot stand for an identifier,
// while the record number is bound. The deletes count on a missing row giving null here, just as a
// NULL column does.
QVariant recordColumn(TestDatabase &db, qint64 record, const QString &column)
{
    return db.scalar(QStringLiteral("SELECT %1 FROM STATION..tbORMasterFile WHERE OperatingNum = ?").arg(column), {record});
}

// Built afresh at each call. The data functions pass on only an index into this list, so its order
// must be the same from call to call.
QList<Action> actions()
{
    return {
        {"nurses' record delete, no right", QStringLiteral("RESET OR CHART: WRONG PATIENT"), QStringLiteral("2001"),
         [](db::Connection &c, qint64 record) {
             // A false return means no record was reset. It is turned into an error with the code
             // TEST, otherwise throwsNot would count it as done.
             if (!writeReset(c, record, Admission, QStringLiteral("WRONG PATIENT"), QStringLiteral("2001"), QStringLiteral("OR"),
                             false))
                 throw db::DbError(QStringLiteral("The demo record was not there to delete."), QStringLiteral("TEST"));
         },
         [](TestDatabase &db, qint64 record) { return recordColumn(db, record, QStringLiteral("OperatingNum")).isNull(); }},
        {"reset", QStringLiteral("RESET OR CHART: WRONG SURGEON ENTERED"), Nurse,
         [](db::Connection &c, qint64 record) {
             if (!writeReset(c, record, Admission, QStringLiteral("WRONG SURGEON ENTERED"), Nurse, QStringLiteral("OR")))
                 throw db::DbError(QStringLiteral("The demo record was not there to reset."), QStringLiteral("TEST"));
         },
         [](TestDatabase &db, qint64 record) { return recordColumn(db, record, QStringLiteral("OperatingNum")).isNull(); }},
        {"record save withdrawing a signature", withdrawalRemark(SigningRole::Anesthesiologist), Nurse,
         [](db::Connection &c, qint64 record) {
             RecordSave save;
             // Each position starts as an empty string, so the indexes assigned below exist and
             // the arguments not set here are still present.
             save.arguments = QVariantList(SaveArgumentCount, QString());
             save.arguments[0] = QStringLiteral("100001");
             save.arguments[1] = Admission;
             save.arguments[2] = QStringLiteral("12/20/2026 09:15:00 AM");
             save.arguments[3] = Nurse;
             // The record number stays a 64-bit integer in its QVariant, unlike the text around
             // it.
             save.arguments[30] = record;
             save.arguments[31] = QStringLiteral("12/20/2026 08:00:00 AM");
             save.arguments[38] = QStringLiteral("OR 9");
             // This withdrawal is what the case is checked by: AnestSignID must be filled in the
             // demo record before the save and null after it.
             save.withdrawnSignatures.push_back(SigningRole::Anesthesiologist);
             save.idNum = Admission;
             save.userId = Nurse;
             save.station = QStringLiteral("OR");
             writeRecordSave(c, save);
         },
         [](TestDatabase &db, qint64 record) { return recordColumn(db, record, QStringLiteral("AnestSignID")).isNull(); }},
        {"booking edit", QStringLiteral("Updated OR schedule %1").arg(Booking), Nurse,
         [](db::Connection &c, qint64) {
             // Moves the booking from room 1 at 08:00 for 60 minutes to room 2 at 10:00 for 90.
             // The check below reads the room alone.
             scheduling::ScheduleEdit edit;
             edit.roomId = 2;
             edit.length = 90;
             edit.description = QStringLiteral("MOVED");
             edit.start = QDateTime(QDate(2027, 5, 3), QTime(10, 0));
             scheduling::saveScheduleEdit(c, Booking, edit, Admission, Nurse, QStringLiteral("OR"));
         },
         [](TestDatabase &db, qint64) {
             return db.scalar(QStringLiteral("SELECT RoomID FROM SCHEDULE..tbORScheduleDetails WHERE TransNum = ?"), {Booking})
                        .toInt()
                    == 2;
         }},
    };
}

// More than any action here sends: the action goes through on its own.
constexpr int MostStatements = 40;

} // namespace

// Each data row starts from a freshly loaded demo database and an empty queue. A test takes a
// snapshot, makes the action fail, compares the tables and the queue, then lets the action through
// and expects exactly one row.
class tst_LoggedActions : public QObject
{
    Q_OBJECT

    TestDatabase m_db;
    // Serves as the data home for the whole class, which keeps the queue file apart from the
    // user's own and is why init has to delete what an earlier test left.
    QTemporaryDir m_home;
    qint64 m_record = 0;

    // Reads through the same connection the faults are armed on, so any fault must be cleared
    // before it is called.
    QStringList snapshot() { return tableRows(m_db.conn(), Watched); }

    // Matches admission, remark and user together, so other station-log rows do not disturb the
    // count.
    int logRows(const Action &a)
    {
        return m_db
            .scalar(QStringLiteral("SELECT COUNT(*) FROM STATION..tbStationLogs WHERE Idnum = ? AND Remarks = ? AND UserID = ?"),
                    {Admission, a.remark, a.user})
            .toInt();
    }

    // Turns a database error into false so that the walk can go on to the next statement. An
    // exception of another type still ends the test.
    static bool throwsNot(const std::function<void()> &work)
    {
        try {
            work();
            return true;
        } catch (const db::DbError &e) {
            // An injected failure is expected and passes silently. The TEST code means the fixture
            // was not there, which would otherwise look the same until the walk ran out of
            // statements.
            if (e.code() == u"TEST")
                qWarning("%s", e.what());
            return false;
        }
    }

private Q_SLOTS:
    void init()
    {
        // Has to come before the queue file is named on the next line, so that the temporary data
        // home is in force when its path is worked out.
        qputenv("XDG_DATA_HOME", m_home.path().toUtf8());
        QFile::remove(core::StationLogQueueFile());
        QVERIFY(m_db.open());
        QVERIFY(m_db.loadDemo());
        m_record = m_db.scalar(QStringLiteral("SELECT OperatingNum FROM STATION..tbORMasterFile WHERE IdNum = ?"), {Admission})
                       .toLongLong();
        // A missing demo record would give 0 from toLongLong, and the actions would then run
        // against a record that does not exist.
        QVERIFY(m_record > 0);
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO SCHEDULE..tbORScheduleDetails (TransNum, RoomID, StartTime, ScheduleDate, "
                                         "Length, RecordStatus) VALUES (?, 1, ?, ?, 60, 'C')"),
                          {Booking, QDateTime(QDate(2027, 5, 3), QTime(8, 0)), QDateTime(QDate(2027, 5, 3), QTime(8, 0))}));
    }
    void cleanup()
    {
        m_db.close();
        qunsetenv("XDG_DATA_HOME");
    }

    // Two rows for each action: four actions give eight. The error kind travels as an int and is
    // cast back where the fault is armed.
    void anActionFailedAtAnyStatementKeepsItsRowWithIt_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("kind");
        const QList<Action> all = actions();
        for (int i = 0; i < all.size(); ++i) {
            QTest::addRow("%s, statement refused", all.at(i).name) << i << int(db::ErrorKind::Other);
            QTest::addRow("%s, connection lost", all.at(i).name) << i << int(db::ErrorKind::LostConnection);
        }
    }
    // Fails statement 1, then 2, and so on until the action gets through. An action of five
    // statements fails for k = 1 to 5 and passes at k = 6, where the fault lies beyond its last
    // statement.
    void anActionFailedAtAnyStatementKeepsItsRowWithIt()
    {
        QFETCH(int, action);
        QFETCH(int, kind);
        const Action a = actions().at(action);
        SessionScope session(m_db);
        db::Connection &c = m_db.conn();
        // If the action already counted as done, the same check after the walk would prove
        // nothing.
        QVERIFY(!a.done(m_db, m_record));
        const QStringList before = snapshot();
        int k = 1;
        for (; k <= MostStatements; ++k) {
            const int sentBefore = c.statementCount();
            c.failStatement(k, db::Fault::Once, db::ErrorKind(kind));
            const bool through = throwsNot([&] { a.act(c, m_record); });
            const int sent = c.statementCount() - sentBefore;
            // At the last k the fault has not gone off yet. Left armed, it could strike the
            // queries of the snapshot or of the final checks.
            c.clearFault();
            const QString at = QStringLiteral("failed at statement %1").arg(k);
            // Checked on success too: the row must then be in the table, not waiting in the queue.
            QVERIFY2(core::PendingStationLogRows() == 0, qPrintable(at));
            if (through) {
                // Going through with k no greater than the number sent would mean that the failed
                // statement's error was swallowed. With five sent, only k = 6 is a true success.
                QVERIFY2(k > sent, qPrintable(at + QStringLiteral(", reported as done")));
                break;
            }
            QVERIFY2(snapshot() == before, qPrintable(at));
        }
        QVERIFY2(k <= MostStatements, "the action never went through");
        // Passing at k = 2 would mean a single statement, for which storing both or neither proves
        // nothing.
        QVERIFY2(k > 2, "the action is not one of several statements");
        QVERIFY(a.done(m_db, m_record));
        // One row after k attempts shows that the failed ones left none behind.
        QCOMPARE(logRows(a), 1);
    }

    // The server's session ends at the action's COMMIT (its backend goes away as the commit runs): the
    // action fails, nothing of it or of its row is stored or queued, and it goes through once the server
    // is there again.
    void anActionWhoseCommitLosesTheServerStoresNeitherItNorItsRow_data()
    {
        QTest::addColumn<int>("action");
        const QList<Action> all = actions();
        for (int i = 0; i < all.size(); ++i)
            QTest::newRow(all.at(i).name) << i;
    }
    void anActionWhoseCommitLosesTheServerStoresNeitherItNorItsRow()
    {
        QFETCH(int, action);
        if (TestDatabase::engineName() != QLatin1String("postgresql"))
            return; // an embedded file has no server session to lose
        const Action a = actions().at(action);
        SessionScope session(m_db);
        db::Connection &c = m_db.conn();
        // A deferred trigger runs inside the COMMIT: there it ends its own backend.
        c.executeScript(QStringLiteral(
            "CREATE FUNCTION STATION..surgivant_end_session() RETURNS trigger LANGUAGE plpgsql AS $body$ BEGIN "
            "PERFORM pg_terminate_backend(pg_backend_pid()); PERFORM pg_sleep(10); RETURN NULL; END $body$;"
            "CREATE CONSTRAINT TRIGGER surgivant_end_session AFTER INSERT ON STATION..tbStationLogs "
            "DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION STATION..surgivant_end_session()"));
        // Taken once the trigger is in place, so the only thing between the two snapshots is the
        // failed action.
        const QStringList before = snapshot();

        const db::DbError e = errorOf([&] { a.act(c, m_record); });
        QCOMPARE(int(e.kind()), int(db::ErrorKind::LostConnection));
        // The trigger is queued only by an insert into the station log and fires at commit. An
        // error at COMMIT therefore also shows that the row was written inside the action's own
        // transaction.
        QCOMPARE(e.statement(), QStringLiteral("COMMIT"));
        QCOMPARE(core::PendingStationLogRows(), 0);
        // Read over the connection whose session has just ended, so it also depends on that
        // connection being usable again.
        QVERIFY(snapshot() == before);

        // With the trigger still there, the second attempt would lose its session at the commit as
        // well.
        c.executeScript(QStringLiteral("DROP TRIGGER surgivant_end_session ON STATION..tbStationLogs"));
        a.act(c, m_record);
        QVERIFY(a.done(m_db, m_record));
        QCOMPARE(logRows(a), 1);
        QCOMPARE(core::PendingStationLogRows(), 0);
    }

    // A reason the database cannot store fails the reset as a whole: the record stands and no row is
    // written or queued.
    void aResetReasonWithANulCharacterIsRefusedAndTheRecordStands()
    {
        SessionScope session(m_db);
        const QStringList before = snapshot();
        // No fault is armed here: the reason itself causes the failure, with a real NUL between
        // its two words. The result of writeReset is dropped because only the error matters.
        const db::DbError e = errorOf([&] {
            writeReset(m_db.conn(), m_record, Admission, QStringLiteral("WRONG") + QChar(u'\0') + QStringLiteral("SURGEON"), Nurse,
                       QStringLiteral("OR"));
        });
        QVERIFY2(e.message().contains(QLatin1String("NUL character")), qPrintable(e.message()));
        QVERIFY(snapshot() == before);
        QCOMPARE(core::PendingStationLogRows(), 0);
    }
};

SURGIVANT_TEST_MAIN(tst_LoggedActions)
#include "tst_LoggedActions.moc"
