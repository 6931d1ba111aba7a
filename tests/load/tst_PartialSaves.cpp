// Every save of several statements, failed at each of its statements in turn: the database holds what it
// held before, and the save goes through once nothing fails.
#include "SessionScope.h"
#include "StationLog.h"
#include "TableRows.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "clsDrug.h"
#include "room_queries.h"
#include "schedule_queries.h"

#include <QTemporaryDir>
#include <functional>

namespace {

// The tables these saves write, each dumped row by row in a fixed order.
const char *const Watched[] = {"SCHEDULE..tbORRoom",        "SCHEDULE..tbProcedureRoom", "SCHEDULE..tbORRoomCounter",
                               "SCHEDULE..tbORApplication", "SCHEDULE..tbORScheduleDetails", "STATION..tbStationLogs",
                               "INVENTORY..tbInvStockcard", "INVENTORY..tbInvent"};

// One case of the walk: what must be in the database first, and the save itself.
struct Save
{
    const char *name;
    // Left empty where the demo data is enough. It runs once, before the snapshot, so what it
    // stores counts as the state to be kept.
    std::function<void(TestDatabase &)> arrange;
    // True when the save went through; a failure throws or, for a save that never throws, says so.
    std::function<bool(db::Connection &)> act;
};

// The failures the walk itself makes; any other is the save refusing its fixture.
bool throwsNot(const std::function<void()> &work)
{
    try {
        work();
        return true;
    } catch (const db::DbError &e) {
        // The walk arms lost connections only, so another kind comes from the save or its data. It
        // is printed, and still counts as a failure.
        if (e.kind() != db::ErrorKind::LostConnection)
            qWarning("%s", e.what());
        return false;
    }
}

// More than any save here sends: the save fails on its own.
constexpr int MostStatements = 60;

const QString User = QStringLiteral("1003");

// Built anew at each call; the data function hands over an index, so the order must not vary
// between calls.
QList<Save> saves()
{
    using namespace scheduling;
    return {
        {"adding a room", {}, [](db::Connection &c) { return throwsNot([&] { addRoom(c, QStringLiteral("OR 77"), true, User); }); }},
        {"saving a room", {}, [](db::Connection &c) { return throwsNot([&] { saveRoom(c, QStringLiteral("1"), QStringLiteral("OR ONE"), false, User); }); }},
        {"assigning a procedure", {}, [](db::Connection &c) {
             return throwsNot([&] { assignProcedure(c, QStringLiteral("2"), QStringLiteral("OR 2"), QStringLiteral("ORP001"), QStringLiteral("APPENDECTOMY"), User); });
         }},
        {"removing a procedure", {}, [](db::Connection &c) { return throwsNot([&] { removeProcedure(c, QStringLiteral("ORP001"), User); }); }},
        {"renaming a schedule room", {}, [](db::Connection &c) { return throwsNot([&] { renameScheduleRoom(c, QStringLiteral("OR UNO"), 1, User); }); }},
        {"saving the day parameters", {}, [](db::Connection &c) { return throwsNot([&] { saveDayParameters(c, 10, 20, User); }); }},
        {"editing a confirmed booking",
         [](TestDatabase &db) {
             QVERIFY(db.exec(QStringLiteral("INSERT INTO SCHEDULE..tbORScheduleDetails (TransNum, RoomID, StartTime, ScheduleDate, Length, "
                                            "RecordStatus) VALUES (9001, 1, ?, ?, 60, 'C')"),
                             {QDateTime(QDate(2027, 5, 3), QTime(8, 0)), QDateTime(QDate(2027, 5, 3), QTime(8, 0))}));
         },
         [](db::Connection &c) {
             // Differs from the arranged booking in room, start and length, so the final snapshot
             // cannot equal the first.
             ScheduleEdit edit;
             edit.roomId = 2;
             edit.length = 90;
             edit.description = QStringLiteral("MOVED");
             edit.start = QDateTime(QDate(2027, 5, 3), QTime(10, 0));
             return throwsNot([&] { updateConfirmedSchedule(c, 9001, edit); });
         }},
        {"posting a stock card", {}, [](db::Connection &c) {
             // The posting is given no connection, yet the walk needs it to send its statements
             // over the one the fault is armed on. Otherwise it would pass at k = 1 and fail the
             // check for several statements.
             components::clsDrug catalog;
             components::StockCardPosting p;
             p.HospNum = QStringLiteral("100001");
             p.IDNum = QStringLiteral("2612001");
             p.ItemID = QStringLiteral("10001");
             p.TransDate = QStringLiteral("03/05/2027 09:30:00");
             p.RefNum = QStringLiteral("CS900");
             p.Quantity = 2;
             p.Amount = 6.5;
             p.UserID = User;
             p.LocationID = QStringLiteral("20");
             p.RevenueID = QStringLiteral("PH");
             p.TransType = QStringLiteral("C");
             p.PatientType = QStringLiteral("I");
             (void)c;
             return throwsNot([&] { catalog.Drug().AppendStockCard(p); });
         }},
        {"writing the waiting station-log rows",
         [](TestDatabase &db) {
             // Every statement from the first on fails, so all three rows end up in the queue. A
             // single fault would strike only one statement and could let later rows reach the
             // table.
             db.conn().failStatement(1, db::Fault::FromThenOn, db::ErrorKind::LostConnection);
             for (const char *subject : {"2612001", "2612002", "2612003"})
                 core::WriteStationLog(db.conn(), QLatin1String(subject), QStringLiteral("PRINT"), User, QStringLiteral("OR"));
             // Lifted before the walk, which arms its own fault for each round.
             db.conn().clearFault();
             QCOMPARE(core::PendingStationLogRows(), 3);
         },
         [](db::Connection &c) { return core::FlushStationLog(c) == 0; }},
    };
}

} // namespace

// Each save gets a fresh demo database. Its arrangement runs first, then the snapshot, then the
// walk, and each failed round must leave the watched tables equal to that snapshot.
class tst_PartialSaves : public QObject
{
    Q_OBJECT

    TestDatabase m_db;
    // Data home for the station-log queue, shared by all the tests of the class.
    QTemporaryDir m_home;

    QStringList snapshot() { return tableRows(m_db.conn(), Watched); }

private slots:
    void init()
    {
        qputenv("XDG_DATA_HOME", m_home.path().toUtf8());
        // The directory outlives a single test, and the case of the waiting rows expects exactly
        // three in the queue.
        QFile::remove(core::StationLogQueueFile());
        QVERIFY(m_db.open());
        QVERIFY(m_db.loadDemo());
    }

    void aSaveFailedAtAnyStatementStoresNothing_data()
    {
        QTest::addColumn<int>("save");
        const QList<Save> all = saves();
        for (int i = 0; i < all.size(); ++i)
            QTest::newRow(all.at(i).name) << i;
    }
    // Each round fails one statement further on. A save of four statements fails for k = 1 to 4
    // and goes through at k = 5, all on the same database, since a failed round must leave nothing
    // to tidy up.
    void aSaveFailedAtAnyStatementStoresNothing()
    {
        QFETCH(int, save);
        const Save s = saves().at(save);
        SessionScope session(m_db);
        if (s.arrange)
            s.arrange(m_db);
        // A QVERIFY or QCOMPARE that fails inside arrange returns from that function only, so the
        // walk would go on with a fixture that is not there.
        if (QTest::currentTestFailed())
            return;
        db::Connection &c = m_db.conn();
        const QStringList before = snapshot();
        int k = 1;
        for (; k <= MostStatements; ++k) {
            c.failStatement(k, db::Fault::Once, db::ErrorKind::LostConnection);
            const bool through = s.act(c);
            // Comes before the snapshot, which queries the same connection and could meet a fault
            // the save never reached.
            c.clearFault();
            if (through)
                break;
            QVERIFY2(snapshot() == before, qPrintable(QStringLiteral("failed at statement %1").arg(k)));
        }
        QVERIFY2(k <= MostStatements, "the save never went through");
        // Stopping at k = 3 or later means that at least two different statements were made to
        // fail.
        QVERIFY2(k > 2, "the save is not one of several statements");
        // Guards against a save that reports success without changing any watched table.
        QVERIFY(snapshot() != before);
    }
};

SURGIVANT_TEST_MAIN(tst_PartialSaves)
#include "tst_PartialSaves.moc"
