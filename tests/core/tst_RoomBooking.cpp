/*
 * Checks when a new booking of an operating room clashes with one already in the schedule table,
 * and what is written to the table then. The session database is opened and given two rooms before
 * each run; a test adds its own bookings, queues the message it expects, calls the booking code
 * and reads the table back. IsORRoomFree and BookORRoom put a clash to the user as a question,
 * while bookRoom hands it back in its outcome. A message has to be queued before the call that
 * shows it, and done() is checked after that call.
 */
#include "Connection.h"
#include "MessageScript.h"
#include "RoomBooking.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "Workstations.h"
#include "room_booking_queries.h"

#include <QMutex>

namespace {

// All times fall in December 2026, on the 21st unless another day is given. The text needs its
// seconds: "08:00" does not match the format, and QDateTime then takes midnight for the invalid
// time.
QDateTime at(const char *time, int day = 21)
{
    return QDateTime(QDate(2026, 12, day), QTime::fromString(QLatin1String(time), QStringLiteral("HH:mm:ss")));
}

// The question for a booking of 60 minutes from 08:00:00 on the 21st, which several tests use as
// their clash. Date, times and wording are compared as one text.
const QString booked8to9 = QStringLiteral(
    "An operation is already scheduled in this room on 12/21/2026 from 08:00:00 AM-09:00:00 AM. "
    "Would you like to continue for an ER case?");

} // namespace

class tst_RoomBooking : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;

    // The row goes straight into the table without passing the booking code, so a test can also
    // set up revoked, zero-length or overlapping rows. Length is in minutes, and a QVariant so
    // that it can be Null as well.
    bool addBooking(int room, const QDateTime &start, const QVariant &length, const QString &status = QStringLiteral("C"))
    {
        return m_db.insert(QStringLiteral("SCHEDULE..tbORScheduleDetails"),
                           {{QStringLiteral("RoomID"), room}, {QStringLiteral("StartTime"), start},
                            {QStringLiteral("Length"), length}, {QStringLiteral("RecordStatus"), status}});
    }
    // Takes the highest number as the newest booking, so it has to be called right after the
    // insert it is meant for, before another row is added.
    QString lastTransNum()
    {
        return m_db.scalar(QStringLiteral("SELECT MAX(TransNum) FROM SCHEDULE..tbORScheduleDetails")).toString();
    }
    // Counts confirmed rows only; tests that must also notice stray rows of another status count
    // the whole table besides.
    int confirmedIn(int room)
    {
        return m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM SCHEDULE..tbORScheduleDetails WHERE RoomID = ? "
                                          "AND RecordStatus = 'C'"),
                           {room})
            .toInt();
    }

private Q_SLOTS:
    void initTestCase() { qInfo("engine: %s", qPrintable(TestDatabase::engineName())); }
    // Qt Test calls this before each data row too, so no row sees the bookings of the one before.
    // Only rooms 1 and 2 exist, which the refusal test relies on when it asks for room 9.
    void init()
    {
        QVERIFY(m_db.open());
        for (int room : {1, 2})
            QVERIFY(m_db.insert(QStringLiteral("SCHEDULE..tbORRoom"),
                                {{QStringLiteral("RoomID"), room}, {QStringLiteral("RoomName"), QStringLiteral("OR %1").arg(room)}}));
    }
    void cleanup() { m_db.close(); }

    // The rows give the new booking's start and end, then the room, length and status of the one
    // already in the table, which starts at 08:00:00 in each case. The new booking is for room 1
    // throughout.
    void overlapRule_data()
    {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<int>("room");
        QTest::addColumn<QVariant>("length");
        QTest::addColumn<QString>("status");
        // When true, the new times are checked as a change of the stored booking itself, by
        // passing its own number.
        QTest::addColumn<bool>("itself");
        QTest::addColumn<bool>("clashes");
        const QVariant hour(60);
        const QString c = QStringLiteral("C");
        // The booking: room 1, 08:00:00 for 60 minutes, confirmed.
        QTest::newRow("before") << at("06:00:00") << at("07:00:00") << 1 << hour << c << false << false;
        QTest::newRow("after") << at("09:30:00") << at("10:00:00") << 1 << hour << c << false << false;
        QTest::newRow("touching its end") << at("09:00:00") << at("10:00:00") << 1 << hour << c << false << false;
        QTest::newRow("touching its start") << at("07:00:00") << at("08:00:00") << 1 << hour << c << false << false;
        QTest::newRow("start a minute before its end") << at("08:59:00") << at("10:00:00") << 1 << hour << c << false << true;
        // Together with the row above, this fixes the edge to the minute: a start at 08:59:00
        // clashes with an end at 09:00:00, one at 08:59:30 does not.
        QTest::newRow("start within its last minute") << at("08:59:30") << at("10:00:00") << 1 << hour << c << false << false;
        // The same edge at the other side: an end at 08:00:30 is still free, while 08:01:00 in the
        // next row clashes.
        QTest::newRow("end within its first minute") << at("07:30:00") << at("08:00:30") << 1 << hour << c << false << false;
        QTest::newRow("end a minute after its start") << at("07:30:00") << at("08:01:00") << 1 << hour << c << false << true;
        QTest::newRow("overlapping its start") << at("07:30:00") << at("08:30:00") << 1 << hour << c << false << true;
        QTest::newRow("overlapping its end") << at("08:30:00") << at("09:30:00") << 1 << hour << c << false << true;
        QTest::newRow("enclosing it") << at("07:00:00") << at("10:00:00") << 1 << hour << c << false << true;
        QTest::newRow("enclosed by it") << at("08:15:00") << at("08:45:00") << 1 << hour << c << false << true;
        QTest::newRow("the same times") << at("08:00:00") << at("09:00:00") << 1 << hour << c << false << true;
        QTest::newRow("another day") << at("08:00:00", 22) << at("09:00:00", 22) << 1 << hour << c << false << false;
        // A booking without length takes up no time, so even a new one from 07:00:00 to 10:00:00
        // right across it is free.
        QTest::newRow("zero length") << at("07:00:00") << at("10:00:00") << 1 << QVariant(0) << c << false << false;
        QTest::newRow("zero length, start on it") << at("08:00:00") << at("08:30:00") << 1 << QVariant(0) << c << false << false;
        QTest::newRow("Null length") << at("07:00:00") << at("10:00:00") << 1 << QVariant() << c << false << false;
        QTest::newRow("another room") << at("08:15:00") << at("08:45:00") << 2 << hour << c << false << false;
        QTest::newRow("revoked") << at("08:15:00") << at("08:45:00") << 1 << hour << QStringLiteral("R") << false << false;
        // A null status stands for pending here; only bookings with status C block the room.
        QTest::newRow("pending") << at("08:15:00") << at("08:45:00") << 1 << hour << QString() << false << false;
        // The same times as "overlapping its end", which does clash; the booking's own number is
        // what makes the difference.
        QTest::newRow("the booking being changed") << at("08:30:00") << at("09:30:00") << 1 << hour << c << true << false;
    }
    void overlapRule()
    {
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, end);
        QFETCH(int, room);
        QFETCH(QVariant, length);
        QFETCH(QString, status);
        QFETCH(bool, itself);
        QFETCH(bool, clashes);
        QVERIFY(addBooking(room, at("08:00:00"), length, status));
        const QString bookingNumber = itself ? lastTransNum() : QString();

        MessageScript script;
        if (clashes)
            script.expectMessage(booked8to9, QStringLiteral("Confirmation"),
                                 ui::Icon::Information, QMessageBox::No, QMessageBox::Yes | QMessageBox::No);
        // The scripted answer at a clash is No, so the room counts as free exactly when nothing
        // clashes.
        QCOMPARE(core::IsORRoomFree(QStringLiteral("1"), start, end, bookingNumber), !clashes);
        QVERIFY(script.done());
    }

    // A clash is looked for as far back as the room's longest confirmed booking: one of three days from two
    // days before still meets a new booking of today; a longer one revoked does not count.
    void aLongBookingFromTheDayBeforeStillClashes_data()
    {
        QTest::addColumn<QString>("status");
        QTest::newRow("confirmed") << "C";
        QTest::newRow("revoked") << "R";
    }
    void aLongBookingFromTheDayBeforeStillClashes()
    {
        QFETCH(QString, status);
        // A short booking later the same day. It does not touch the new one, but it is the longest
        // confirmed one when the three-day booking is revoked.
        QVERIFY(addBooking(1, at("13:00:00"), 60));
        // 4320 minutes are three days, so this runs from 12/19 07:00:00 to 12/22 07:00:00 and
        // covers the new booking at 06:00:00 on 12/21. The question gives only the start date,
        // which is why both its times read 07:00:00 AM.
        QVERIFY(addBooking(1, at("07:00:00", 19), 4320, status));
        // 9000 minutes are six days and six hours, up to 12/24 12:00:00. This would cover the new
        // booking as well, but being revoked it must not be the one reported.
        QVERIFY(addBooking(1, at("06:00:00", 18), 9000, QStringLiteral("R")));
        MessageScript script;
        if (status == u"C")
            script.expectMessage(QStringLiteral("An operation is already scheduled in this room on 12/19/2026 from 07:00:00 AM-07:00:00 AM. "
                                                "Would you like to continue for an ER case?"),
                                 QStringLiteral("Confirmation"), ui::Icon::Information, QMessageBox::No,
                                 QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(core::IsORRoomFree(QStringLiteral("1"), at("06:00:00"), at("06:30:00"), QString()), status != u"C");
        QVERIFY(script.done());
    }

    void changedBookingStillMeetsTheOthers()
    {
        QVERIFY(addBooking(1, at("08:00:00"), 60));
        // Read before the second insert; afterwards the highest number would belong to the other
        // booking.
        const QString own = lastTransNum();
        QVERIFY(addBooking(1, at("09:15:00"), 30));
        MessageScript script;
        script.expectMessage(QStringLiteral("An operation is already scheduled in this room on 12/21/2026 from "
                                            "09:15:00 AM-09:45:00 AM. Would you like to continue for an ER case?"),
                             QStringLiteral("Confirmation"), ui::Icon::Information, QMessageBox::Yes);
        // The new times overlap both bookings, but the expected question names only the one from
        // 09:15:00, as the booking's own row is left out. The scripted Yes makes the call return
        // true in spite of the clash.
        QVERIFY(core::IsORRoomFree(QStringLiteral("1"), at("08:30:00"), at("09:30:00"), own));
        QVERIFY(script.done());
    }

    void bookingAsksAtAClashAndWritesOnlyForAnERCase_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("booked");
        QTest::newRow("No") << int(QMessageBox::No) << false;
        QTest::newRow("Yes") << int(QMessageBox::Yes) << true;
    }
    void bookingAsksAtAClashAndWritesOnlyForAnERCase()
    {
        QFETCH(int, answer);
        QFETCH(bool, booked);
        QVERIFY(addBooking(1, at("08:00:00"), 60));
        // 180 minutes from 07:00:00 end at 10:00:00, so this encloses the booking from 08:00:00 to
        // 09:00:00. The empty first field is the booking number, which marks the booking as new.
        core::ORBooking booking{{}, QStringLiteral("1"), at("07:00:00"), 180, QStringLiteral("A1"), QStringLiteral("H1"),
                                QStringLiteral("1003")};
        MessageScript script;
        script.expectMessage(booked8to9, QStringLiteral("Confirmation"), ui::Icon::Information,
                             QMessageBox::StandardButton(answer), QMessageBox::Yes | QMessageBox::No);

        QCOMPARE(core::BookORRoom(booking), booked);

        QVERIFY(script.done());
        QCOMPARE(confirmedIn(1), booked ? 2 : 1);
        // BookORRoom fills in the number of the row it wrote; after a No it has to stay empty.
        QCOMPARE(booking.transNum.isEmpty(), !booked);
        if (booked)
            QCOMPARE(m_db.scalar(QStringLiteral("SELECT IdNum FROM SCHEDULE..tbORScheduleDetails WHERE TransNum = ?"),
                                 {booking.transNum.toLongLong()})
                         .toString(),
                     QStringLiteral("A1"));
    }

    void bookingAFreeRoomAndMovingABooking()
    {
        QVERIFY(addBooking(1, at("08:00:00"), 60));
        core::ORBooking booking{{}, QStringLiteral("1"), at("09:00:00"), 30, QStringLiteral("A1"), QStringLiteral("H1"),
                                QStringLiteral("1003")};
        MessageScript script;
        // Starts at 09:00:00, just where the other booking ends, so no question is expected.
        QVERIFY(core::BookORRoom(booking));
        QVERIFY(!booking.transNum.isEmpty());

        // Moved into its own old slot and over the hour before it, the booking meets only the other one.
        booking.start = at("09:10:00");
        // The number from the first call is still in the booking, so this changes that row.
        // 09:10:00 to 09:40:00 overlaps its old slot of 09:00:00 to 09:30:00 without a question.
        QVERIFY(core::BookORRoom(booking));
        booking.roomId = QStringLiteral("2");
        booking.start = at("08:00:00");
        QVERIFY(core::BookORRoom(booking));
        QVERIFY(script.done());
        QCOMPARE(confirmedIn(1), 1);
        QCOMPARE(confirmedIn(2), 1);
        // Two rows after three calls show that both moves changed the existing row instead of
        // adding one.
        QCOMPARE(m_db.count(QStringLiteral("SCHEDULE..tbORScheduleDetails")), 2);
    }

    void bookingRefusesAnUnknownRoomOrBooking()
    {
        // A room number that does not exist, a room that is not a number, and a booking number
        // that is not in the table. Each is copied out of the list because BookORRoom writes to
        // the booking it is given.
        for (core::ORBooking booking : {core::ORBooking{{}, QStringLiteral("9"), at("08:00:00"), 30, {}, {}, {}},
                                        core::ORBooking{{}, QStringLiteral("OR1"), at("08:00:00"), 30, {}, {}, {}},
                                        core::ORBooking{QStringLiteral("777"), QStringLiteral("1"), at("08:00:00"), 30, {}, {}, {}}}) {
            bool refused = false;
            try {
                core::BookORRoom(booking);
            } catch (const db::DbError &) {
                refused = true;
            }
            QVERIFY(refused);
        }
        QCOMPARE(m_db.count(QStringLiteral("SCHEDULE..tbORScheduleDetails")), 0);
    }

    // First lets each booking succeed to count its statements, then repeats it once per statement
    // with the connection failing at that one. Whichever statement fails, the table must look as
    // it did before.
    void failedBookingWritesNothing()
    {
        QVERIFY(addBooking(1, at("08:00:00"), 60));
        const QString own = lastTransNum();
        db::Connection &c = m_db.conn();
        const core::ORBooking move{own, QStringLiteral("2"), at("13:00:00"), 45, {}, {}, QStringLiteral("1003")};
        const core::ORBooking add{{}, QStringLiteral("1"), at("10:00:00"), 45, {}, {}, QStringLiteral("1003")};
        for (const core::ORBooking &booking : {move, add}) {
            const int before = c.statementCount();
            QVERIFY(core::bookRoom(c, booking, false).booked);
            const int statements = c.statementCount() - before;
            // Undoes the successful run: an added row goes, and a moved one returns to room 1 at
            // 08:00:00 for 60 minutes, so the failing runs start from the same state.
            QVERIFY(m_db.exec(QStringLiteral("DELETE FROM SCHEDULE..tbORScheduleDetails WHERE TransNum <> ?"), {own.toLongLong()}));
            QVERIFY(m_db.exec(QStringLiteral("UPDATE SCHEDULE..tbORScheduleDetails SET RoomID = 1, "
                                             "StartTime = ?, Length = 60"),
                              {at("08:00:00")}));
            for (int k = 1; k <= statements; ++k) {
                c.failStatement(k, db::Fault::Once, db::ErrorKind::LostConnection);
                bool failed = false;
                try {
                    core::bookRoom(c, booking, false);
                } catch (const db::DbError &) {
                    failed = true;
                }
                // The fault has to be cleared before the checks below send their own queries.
                c.clearFault();
                QVERIFY2(failed, qPrintable(QStringLiteral("statement %1").arg(k)));
                QCOMPARE(m_db.count(QStringLiteral("SCHEDULE..tbORScheduleDetails")), 1);
                QCOMPARE(confirmedIn(1), 1);
                // Both bookings are 45 minutes long, so a length of 60 shows that the old row was
                // not partly changed.
                QCOMPARE(m_db.scalar(QStringLiteral("SELECT Length FROM SCHEDULE..tbORScheduleDetails")).toInt(), 60);
            }
        }
    }

    // Twenty workstations book the same room at overlapping times at once, twenty times over.
    void concurrentBookingsLeaveOneStanding()
    {
        const int workstations = 20;
        for (int round = 0; round < 20; ++round) {
            QVERIFY(m_db.exec(QStringLiteral("DELETE FROM SCHEDULE..tbORScheduleDetails")));
            QMutex mutex;
            QStringList booked;
            QList<core::BookingClash> refused;
            const QStringList errors = runWorkstations(m_db, workstations, [&](db::Connection &c, int i) {
                // Starts are two minutes apart, from 08:00:00 to 08:38:00 for the twentieth. The
                // earliest ends at 09:00:00, so any two of them overlap and whichever is written
                // first shuts out the rest.
                const core::ORBooking booking{{}, QStringLiteral("1"), at("08:00:00").addSecs(i * 120), 60,
                                              QStringLiteral("A%1").arg(i), {}, QStringLiteral("1003")};
                const core::BookingOutcome outcome = core::bookRoom(c, booking, false);
                // Guards the two lists, which the workstations share. It is taken only after
                // bookRoom returns, so that the bookings themselves still run against each other.
                QMutexLocker lock(&mutex);
                if (outcome.booked)
                    booked.append(outcome.transNum);
                else if (outcome.clash)
                    refused.append(*outcome.clash);
            });
            // Losing the race must come back as a clash, not as a database error.
            QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
            QCOMPARE(booked.size(), 1);
            QCOMPARE(refused.size(), workstations - 1);
            QCOMPARE(m_db.count(QStringLiteral("SCHEDULE..tbORScheduleDetails")), 1);
            const QDateTime winnerStart =
                db::value::dateTime(m_db.scalar(QStringLiteral("SELECT StartTime FROM SCHEDULE..tbORScheduleDetails")));
            for (const core::BookingClash &clash : refused) {
                // Each refusal has to name the one booking that stands, with the start time found
                // in the table.
                QCOMPARE(clash.transNum, booked.first());
                QCOMPARE(clash.start, winnerStart);
                QVERIFY(core::roomClashQuestion(clash).startsWith(
                    QStringLiteral("An operation is already scheduled in this room on 12/21/2026 from ")));
            }
        }
    }
};

SURGIVANT_TEST_MAIN(tst_RoomBooking)
#include "tst_RoomBooking.moc"
