/*
 * Calls the schedule's stored procedures and query helpers against a test database and checks both
 * the code of a refusal and the rows left behind. Argument builders supply the positional lists,
 * addEntry() plants rows in a chosen status without going through the procedures, and refusal()
 * turns a thrown DbError into text that can be compared. init() opens the database with rooms 1
 * and 2 and patient 100001, which the argument lists count on, and cleanup() closes it again. The
 * race tests hand one call to runWorkstations() and judge by the errors it returns and the rows
 * that remain.
 */
#include "DbError.h"
#include "ORBooking.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "Workstations.h"
#include "schedule_queries.h"

#include <QAtomicInt>

using namespace scheduling;

namespace {

// Several tests spell this date out as text, such as "12/28/2026 9:00:00 AM", so changing it means
// changing those literals too.
const QDate Day(2026, 12, 28);

// at(10, 30) is 10:30 on Day. The hour must stay within 0 to 23, since QTime(24, 0) is invalid;
// other days are reached with addDays().
QDateTime at(int hour, int minute = 0, int second = 0) { return QDateTime(Day, QTime(hour, minute, second)); }

// The code of the database's refusal, or "" when the call went through.
template<class Call>
QString refusal(Call &&call)
{
    // Only a DbError becomes a code. Any other exception passes through, so a failure outside the
    // database is not mistaken for a refusal.
    try {
        call();
    } catch (const db::DbError &e) {
        return e.code();
    }
    // A null QString compares equal to an empty one, so callers can test for success against
    // QString().
    return {};
}

// Thirteen values in the procedure's parameter order. The request's number goes in twice, as text
// in the fourth place and as a number in the ninth, and both must name the same entry.
db::Params confirmArgs(qint64 transNum, int room = 1, int length = 60)
{
    // The linked confirmation's test builds on this list: it overwrites index 9 and appends after
    // the last value, so a value inserted here shifts its arguments as well.
    return {room,  length, QStringLiteral("Patient Name :X"), QString::number(transNum), QStringLiteral("OR001"),
            QStringLiteral("1003"), QStringLiteral("D001"), QStringLiteral("D002"), transNum, QString(), QString(), QString(),
            QStringLiteral("Appendectomy")};
}

// A booking made without a request before it: fifteen values by position, or sixteen for an
// emergency. The length is a QVariant, so a null can be passed for it.
db::Params directBooking(int room, const QDateTime &start, const QVariant &length, bool erCase = false)
{
    // Month first with a 24-hour clock: at(7, 30) becomes "12/28/2026 07:30:00". The same text
    // fills both date parameters.
    const QString text = start.toString(QStringLiteral("MM/dd/yyyy HH:mm:ss"));
    db::Params args{room, text, text, length, QStringLiteral("Patient Name :X"), QStringLiteral("2612001"), QStringLiteral("OR001"),
                    QStringLiteral("1003"), QStringLiteral("D001"), QStringLiteral("D002"), QString(), QString(), QString(),
                    QStringLiteral("Appendectomy"), QStringLiteral("100001")};
    // For an ordinary booking the last argument is left out, not sent as 0, so the call runs with
    // the procedure's own default for it.
    if (erCase)
        args << 1;
    return args;
}

// The start is left unset, and an edit without one is checked at the start the entry already has.
// A test that moves an entry in time sets edit.start itself.
ScheduleEdit edited(qint64 room, int length, const QString &description)
{
    ScheduleEdit edit;
    edit.roomId = room;
    edit.length = length;
    edit.description = description;
    return edit;
}

} // namespace

// The schedule entry's procedures: the status each change starts from, the room's bookings checked in the
// same step as the write, the lists by mode, and several workstations acting on one entry at once.
class tst_ScheduleProcedures : public QObject
{
    Q_OBJECT

    TestDatabase m_db;

    bool addRoom(int id, const QString &name, const QVariant &status = QStringLiteral("Y"))
    {
        return m_db.insert(QStringLiteral("SCHEDULE..tbORRoom"), {{QStringLiteral("RoomID"), id},
                                                                  {QStringLiteral("RoomName"), name},
                                                                  {QStringLiteral("SortOrder"), 0},
                                                                  {QStringLiteral("RevenueID"), QStringLiteral("OR")},
                                                                  {QStringLiteral("Status"), status}});
    }

    // Writes the row directly, so an entry can begin in a status or a slot the procedures would
    // refuse. Room 0 is stored as null, the state of a request without a room, and a nonzero
    // toBeAdmitted leaves the admission number empty. Returns the new TransNum, or 0 when the
    // insert failed.
    qint64 addEntry(const QString &status, int room, const QDateTime &start, const QVariant &length,
                    const QString &hospNum = QStringLiteral("100001"), int toBeAdmitted = 0)
    {
        const bool ok = m_db.insert(QStringLiteral("SCHEDULE..tbORScheduleDetails"),
                                    {{QStringLiteral("RecordStatus"), status},
                                     {QStringLiteral("RoomID"), room == 0 ? QVariant() : QVariant(room)},
                                     {QStringLiteral("StartTime"), start},
                                     {QStringLiteral("ScheduleDate"), start},
                                     {QStringLiteral("Length"), length},
                                     {QStringLiteral("IdNum"), toBeAdmitted ? QString() : QStringLiteral("2612001")},
                                     {QStringLiteral("HospNum"), hospNum},
                                     {QStringLiteral("ProcedureDesc"), QStringLiteral("Appendectomy")},
                                     {QStringLiteral("ToBeAdmitted"), toBeAdmitted}});
        if (!ok)
            return 0;
        // The highest number is the new row's as long as nobody else is inserting, so the race
        // tests call this before they start their workstations.
        return m_db.scalar(QStringLiteral("SELECT MAX(TransNum) FROM SCHEDULE..tbORScheduleDetails")).toLongLong();
    }

    // Reads the table itself and not one of the list procedures, so a wrong list cannot hide a
    // wrong status.
    QString statusOf(qint64 transNum)
    {
        return m_db.scalar(QStringLiteral("SELECT RecordStatus FROM SCHEDULE..tbORScheduleDetails WHERE TransNum = ?"), {transNum})
            .toString();
    }

private Q_SLOTS:
    void initTestCase() { qInfo("engine: %s", qPrintable(TestDatabase::engineName())); }
    // Qt Test runs this before each data row as well, so entries left by one row cannot block a
    // slot in the next. Tests that count the whole table, or select from it without a WHERE,
    // depend on that.
    void init()
    {
        QVERIFY(m_db.open());
        QVERIFY(addRoom(1, QStringLiteral("OR 1")));
        QVERIFY(addRoom(2, QStringLiteral("OR 2")));
        QVERIFY(m_db.insert(QStringLiteral("PATIENT_DATA..tbMaster"), {{QStringLiteral("HospNum"), QStringLiteral("100001")},
                                                                        {QStringLiteral("LastName"), QStringLiteral("Dela Cruz")},
                                                                        {QStringLiteral("FirstName"), QStringLiteral("Juan")},
                                                                        {QStringLiteral("MiddleName"), QStringLiteral("Cruz")}}));
    }
    // Runs after a failed test too, so the next init() does not meet a database still open.
    void cleanup() { m_db.close(); }

    void eachChangeStartsOnlyFromItsStatus_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to"); // "" when refused
        // R is a request, C a confirmed entry and X a revoked one. R may go to C or X, C may go to
        // X or stay C through an edit or a tag, and nothing leads out of X.
        const char *const table[][3] = {
            {"confirm", "R", "C"}, {"confirm", "C", ""}, {"confirm", "X", ""},
            {"revoke request", "R", "X"}, {"revoke request", "C", ""}, {"revoke request", "X", ""},
            {"revoke confirmed", "C", "X"}, {"revoke confirmed", "R", ""}, {"revoke confirmed", "X", ""},
            {"edit", "C", "C"}, {"edit", "R", ""}, {"edit", "X", ""},
            {"tag", "C", "C"}, {"tag", "R", ""}, {"tag", "X", ""},
        };
        // A char pointer streamed into a QString column is stored as a QString, so the empty third
        // cell arrives as an empty string and marks a refusal.
        for (const auto &row : table)
            QTest::addRow("%s from %s", row[0], row[1]) << row[0] << row[1] << row[2];
    }
    void eachChangeStartsOnlyFromItsStatus()
    {
        QFETCH(QString, change);
        QFETCH(QString, from);
        QFETCH(QString, to);
        // A request is planted without a room, the other two statuses in room 1. The check after a
        // refusal compares against these same values.
        const qint64 entry = addEntry(from, from == QLatin1String("R") ? 0 : 1, at(9), 60);
        QVERIFY(entry > 0);
        db::Connection &c = m_db.conn();
        // The confirmation and the edit both ask for room 2, where nothing is booked, so the
        // entry's status is the one thing that can refuse them.
        const QString code = refusal([&] {
            if (change == QLatin1String("confirm"))
                c.call(QStringLiteral("SCHEDULE..sp_Update_ORSchedule_Request"), confirmArgs(entry, 2));
            else if (change == QLatin1String("revoke request"))
                c.call(QStringLiteral("SCHEDULE..sp_Revoke_ORSchedule_Request"),
                       {QString::number(entry), QStringLiteral("OR001"), QStringLiteral("1003"), entry});
            else if (change == QLatin1String("revoke confirmed"))
                c.call(QStringLiteral("SCHEDULE..sp_Revoke_Confirmed_ORSchedule"),
                       {QStringLiteral("2612001"), QStringLiteral("OR001"), QStringLiteral("1003"), QString::number(entry)});
            else if (change == QLatin1String("edit"))
                updateConfirmedSchedule(c, entry, edited(2, 90, QStringLiteral("Patient Name :X ")));
            else
                tagScheduleNotified(c, entry, QStringLiteral("1003"));
        });
        // All five changes have to report the same code for a wrong status, and the row must come
        // out as it went in.
        if (to.isEmpty()) {
            QCOMPARE(code, hospital_db::StatusChangedCode);
            QCOMPARE(statusOf(entry), from);
            // Catches a refused change that wrote its room anyway. COALESCE turns the request's
            // null room into 0, so a confirmation of an X entry must leave 1 here and not the 2 it
            // asked for.
            QCOMPARE(m_db.scalar(QStringLiteral("SELECT COALESCE(RoomID, 0) FROM SCHEDULE..tbORScheduleDetails WHERE TransNum = ?"),
                                 {entry})
                         .toInt(),
                     from == QLatin1String("R") ? 0 : 1);
        } else {
            QCOMPARE(code, QString());
            QCOMPARE(statusOf(entry), to);
        }
    }

    // Follows one row through confirmation, edit and tag, using the request's number throughout.
    // The confirmation puts it in room 2 for 45 minutes and the edit moves it to room 1 for 90, so
    // each value read afterwards can be traced to the step that wrote it.
    void aChangedEntryKeepsItsNumberAndTakesTheChange()
    {
        const qint64 request = addEntry(QStringLiteral("R"), 0, at(9), {});
        db::Connection &c = m_db.conn();
        c.call(QStringLiteral("SCHEDULE..sp_Update_ORSchedule_Request"), confirmArgs(request, 2, 45));
        ScheduleEdit edit = edited(1, 90, QStringLiteral("edited"));
        // These codes differ from the D001 and D002 sent with the confirmation, so a team left
        // over from that step would show.
        edit.DoctorID1 = QStringLiteral("D003");
        edit.AsstSurgeon1 = QStringLiteral("D004");
        edit.start = at(10, 30);
        updateConfirmedSchedule(c, request, edit);
        const std::optional<ScheduleTimes> times = scheduleEndAndLength(c, request);
        QVERIFY(times);
        QCOMPARE(times->Length, 90);
        // The end follows from the edited start and length: 10:30 plus 90 minutes is 12:00. The
        // original 9:00 start would give 10:30.
        QCOMPARE(times->EndTime, at(12));
        QCOMPARE(scheduleRoomName(c, request), QStringLiteral("OR 1"));
        QCOMPARE(scheduleTeam(c, request)->DoctorID1, QStringLiteral("D003"));
        QCOMPARE(scheduleTeam(c, request)->AsstSurgeon1, QStringLiteral("D004"));
        tagScheduleNotified(c, request, QStringLiteral("1002"));
        // The flag and the user are joined into one string, "Y" and "1002". The missing WHERE is
        // fine while the table holds this one row, which the count below confirms.
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT ORNotified || ORNotifiedUser FROM SCHEDULE..tbORScheduleDetails")).toString(),
                 QStringLiteral("Y1002"));
        QCOMPARE(m_db.count(QStringLiteral("SCHEDULE..tbORScheduleDetails")), 1);
    }

    void timesTravelInTheFormsOfTheirStatements()
    {
        // Seconds are cut, not rounded: 14:30:59 stays at 2:30:00 PM.
        QCOMPARE(scheduleStartText(at(14, 30, 59)), QStringLiteral("12/28/2026 2:30:00 PM"));
        // Hour 0 is written as 12 on the 12-hour clock, so five past midnight reads 12:05:00 AM.
        QCOMPARE(scheduleStartText(at(0, 5)), QStringLiteral("12/28/2026 12:05:00 AM"));
        QCOMPARE(overlapTestText(at(14, 30)), QStringLiteral("2026-12-28 14:30:00"));
        // One moment in four spellings: 12-hour with and without the leading zero, 24-hour with
        // the month first, and year first. The parser has to accept what both text helpers write.
        for (const char *text : {"12/28/2026 2:30:00 PM", "12/28/2026 14:30:00", "12/28/2026 02:30:00 PM", "2026-12-28 14:30:00"})
            QCOMPARE(hospital_db::parseScheduleDateTime(QLatin1String(text)), at(14, 30));
        // A time without a date must come back invalid, not be placed on some default day.
        QVERIFY(!hospital_db::parseScheduleDateTime(QStringLiteral("2:30 PM")).isValid());
    }

    void theLinkedConfirmationKeepsTheNursesAndCoSurgeonCodes()
    {
        const qint64 request = addEntry(QStringLiteral("R"), 0, at(9), {});
        // The first thirteen values are those of the plain confirmation. Index 9, empty there,
        // carries the name that ends up in AsstSurgeonName1.
        db::Params args = confirmArgs(request, 1);
        args[9] = QStringLiteral("Ramos, Antonio");
        // Fourteen more values by position. "D003 " has a trailing blank on purpose: the stored
        // code must read D003. The circulating nurse N02 comes before the scrub nurse N01, so
        // swapped columns would show.
        args << QStringLiteral("Dela Cruz, Juan") << 1 << QStringLiteral("D001 ") << QStringLiteral("D002") << QStringLiteral("2026-12-28")
             << QStringLiteral("1003") << QStringLiteral("bring blood") << QStringLiteral("N02") << QStringLiteral("N01") << QString()
             << QStringLiteral("D003 ") << QStringLiteral("D004") << QString() << QStringLiteral("Appendectomy");
        // 13 plus 14. A value lost or added above would move the later ones into the wrong
        // parameters, so the size is checked before the call.
        QCOMPARE(args.size(), 27);
        m_db.conn().call(QStringLiteral("SCHEDULE..sp_Update_ORSchedule_Request_LinkedToScheduling"), args);
        // Joining the columns with bars checks them in one comparison and shows which one is out
        // of place. A null among them would normally make the whole string null and fail the test
        // too.
        QCOMPARE(m_db.scalar(QStringLiteral("SELECT RecordStatus || '|' || Remarks || '|' || CirculatingNurse || '|' || ScrubNurse || '|' || "
                                            "AsstSurgeon1 || '|' || AsstSurgeon2 || '|' || AsstSurgeonName1 FROM SCHEDULE..tbORScheduleDetails"))
                     .toString(),
                 QStringLiteral("C|bring blood|N02|N01|D003|D004|Ramos, Antonio"));
    }

    void aMissingLengthCountsAsNone()
    {
        // The empty braces become a null QVariant, so the confirmed row has no length at all,
        // which is different from a stored 0.
        const qint64 entry = addEntry(QStringLiteral("C"), 1, at(8), {});
        const std::optional<ScheduleTimes> times = scheduleEndAndLength(m_db.conn(), entry);
        QCOMPARE(times->Length, 0);
        QCOMPARE(times->EndTime, at(8));
        // 7:30 to 8:30 runs across the entry at 8:00, yet the booking goes through because an
        // entry of no length takes up no time.
        QCOMPARE(refusal([&] { m_db.conn().call(QStringLiteral("SCHEDULE..SaveORSchedule"), directBooking(1, at(7, 30), 60)); }),
                 QString());
    }

    void aBookingIsRefusedWhereAConfirmedOneStands_data()
    {
        QTest::addColumn<int>("room");
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<bool>("free");
        // A confirmed booking stands in room 1 from 08:00 for 60 minutes.
        QTest::newRow("after, touching") << 1 << at(9) << 60 << true;
        // 7:00 plus 60 minutes ends at 8:00 sharp. Bookings include their start but not their end,
        // so two that touch do not overlap.
        QTest::newRow("before, touching") << 1 << at(7) << 60 << true;
        QTest::newRow("overlapping its end") << 1 << at(8, 30) << 60 << false;
        QTest::newRow("overlapping its start") << 1 << at(7, 30) << 60 << false;
        // 8:59 to 10:00 shares a single minute with the standing booking, and that is enough for a
        // refusal.
        QTest::newRow("starting its last minute") << 1 << at(8, 59) << 61 << false;
        // 7:00 to 10:00 has neither end inside the standing booking, so a check that looks just at
        // the new booking's two ends would miss it.
        QTest::newRow("enclosing it") << 1 << at(7) << 180 << false;
        QTest::newRow("inside it") << 1 << at(8, 15) << 15 << false;
        // Room 2 is not empty at 8:00: the test plants a revoked entry there, which must not
        // count.
        QTest::newRow("another room") << 2 << at(8) << 60 << true;
        QTest::newRow("another day") << 1 << at(8).addDays(1) << 60 << true;
    }
    void aBookingIsRefusedWhereAConfirmedOneStands()
    {
        QFETCH(int, room);
        QFETCH(QDateTime, start);
        QFETCH(int, minutes);
        QFETCH(bool, free);
        addEntry(QStringLiteral("C"), 1, at(8), 60);
        addEntry(QStringLiteral("X"), 2, at(8), 60); // revoked: stands in no one's way
        addEntry(QStringLiteral("R"), 0, at(8), 60); // a request holds no room
        // Three rows are planted, so an accepted booking makes four and a refused one leaves
        // three.
        const int before = m_db.count(QStringLiteral("SCHEDULE..tbORScheduleDetails"));
        const QString code = refusal([&] { m_db.conn().call(QStringLiteral("SCHEDULE..SaveORSchedule"), directBooking(room, start, minutes)); });
        QCOMPARE(code, free ? QString() : hospital_db::RoomTakenCode);
        QCOMPARE(m_db.count(QStringLiteral("SCHEDULE..tbORScheduleDetails")), before + (free ? 1 : 0));
        // An emergency the user chose to fit in goes through all the same.
        QCOMPARE(refusal([&] { m_db.conn().call(QStringLiteral("SCHEDULE..SaveORSchedule"), directBooking(room, start, minutes, true)); }),
                 QString());
    }

    void anEditIsCheckedAgainstOthersButNotItself()
    {
        const qint64 own = addEntry(QStringLiteral("C"), 1, at(8), 60);
        addEntry(QStringLiteral("C"), 1, at(10), 60);
        db::Connection &c = m_db.conn();
        // Same room, start and length as the stored row. If the check did not leave out the entry
        // being edited, it would collide with itself here.
        QCOMPARE(refusal([&] { updateConfirmedSchedule(c, own, edited(1, 60, QStringLiteral("same"))); }), QString());
        // 8:00 plus 150 minutes is 10:30, half an hour into the booking at 10:00.
        QCOMPARE(refusal([&] { updateConfirmedSchedule(c, own, edited(1, 150, QStringLiteral("longer"))); }),
                 hospital_db::RoomTakenCode);
        // The refused edit must not leave its 150 minutes behind.
        QCOMPARE(scheduleEndAndLength(c, own)->Length, 60);
    }

    void aRequestIsConfirmedOnlyIntoAFreeRoom()
    {
        addEntry(QStringLiteral("C"), 1, at(9), 60);
        // The request is stored without a length. The 60 minutes that confirmArgs() passes make it
        // 9:30 to 10:30, which overlaps the 9:00 to 10:00 booking in room 1.
        const qint64 request = addEntry(QStringLiteral("R"), 0, at(9, 30), {});
        db::Connection &c = m_db.conn();
        QCOMPARE(refusal([&] { c.call(QStringLiteral("SCHEDULE..sp_Update_ORSchedule_Request"), confirmArgs(request, 1)); }),
                 hospital_db::RoomTakenCode);
        QCOMPARE(statusOf(request), QStringLiteral("R"));
        // init() adds rooms 1 and 2 only. An unknown room has its own code, so the user is not
        // told that a room is taken when it does not exist.
        QCOMPARE(refusal([&] { c.call(QStringLiteral("SCHEDULE..sp_Update_ORSchedule_Request"), confirmArgs(request, 7)); }),
                 hospital_db::NoSuchRoomCode);
        // Two refusals leave the request open, so the same number can still be confirmed into the
        // free room.
        QCOMPARE(refusal([&] { c.call(QStringLiteral("SCHEDULE..sp_Update_ORSchedule_Request"), confirmArgs(request, 2)); }), QString());
        QCOMPARE(statusOf(request), QStringLiteral("C"));
    }

    void workstationsConfirmingOneRequestLeaveOneConfirmation()
    {
        // A race may not show in a single run, so it is repeated. Each round starts an hour later,
        // 8:00 to 12:00, and the 60-minute confirmations touch without overlapping, so an earlier
        // round cannot block a later one.
        for (int round = 0; round < 5; ++round) {
            const qint64 request = addEntry(QStringLiteral("R"), 0, at(8 + round), {});
            // Several workstations may count at the same moment, so a plain int could lose an
            // increment.
            QAtomicInt confirmed;
            const QStringList errors = runWorkstations(m_db, 4, [&](db::Connection &c, int workstation) {
                // Two of them try the same room, two another: the request's status decides, not the room.
                c.call(QStringLiteral("SCHEDULE..sp_Update_ORSchedule_Request"), confirmArgs(request, 1 + workstation % 2));
                // Reached only when the call did not throw, so it counts successes and not
                // attempts.
                confirmed.fetchAndAddRelaxed(1);
            });
            QCOMPARE(confirmed.loadRelaxed(), 1);
            // One of four succeeds and three report an error. A loser that tried the winner's room
            // must also be told about the confirmation, not about the room, which the text check
            // below enforces.
            QCOMPARE(errors.size(), 3);
            for (const QString &e : errors)
                QVERIFY2(e.contains(QStringLiteral("has already been confirmed")), qPrintable(e));
            QCOMPARE(statusOf(request), QStringLiteral("C"));
        }
    }

    // Either side may win, so the test accepts both outcomes but insists that one call fails and
    // that the loser is told what the winner did.
    void aConfirmationRacingARevocationLeavesOneOfThem()
    {
        const qint64 request = addEntry(QStringLiteral("R"), 0, at(8), {});
        const QStringList errors = runWorkstations(m_db, 2, [&](db::Connection &c, int workstation) {
            if (workstation == 0)
                c.call(QStringLiteral("SCHEDULE..sp_Update_ORSchedule_Request"), confirmArgs(request, 1));
            else
                c.call(QStringLiteral("SCHEDULE..sp_Revoke_ORSchedule_Request"),
                       {QString::number(request), QStringLiteral("OR001"), QStringLiteral("1002"), request});
        });
        QCOMPARE(errors.size(), 1);
        const QString status = statusOf(request);
        QVERIFY(status == QLatin1String("C") || status == QLatin1String("X"));
        // Status C means the revocation lost and its message must say confirmed; status X means
        // the confirmation lost and must read revoked.
        QVERIFY(errors.first().contains(status == QLatin1String("C") ? QStringLiteral("confirmed") : QStringLiteral("revoked")));
    }

    void workstationsBookingOneSlotLeaveOneBooking()
    {
        for (int round = 0; round < 5; ++round) {
            // The six starts lie five minutes apart, from 8:00 to 8:25 in the first round. At 60
            // minutes long they all overlap, so one can stand at most, although no two ask for the
            // same start.
            const QStringList errors = runWorkstations(m_db, 6, [&](db::Connection &c, int workstation) {
                c.call(QStringLiteral("SCHEDULE..SaveORSchedule"), directBooking(1, at(8 + 2 * round, workstation * 5), 60));
            });
            QCOMPARE(errors.size(), 5);
            for (const QString &e : errors)
                QVERIFY2(e.contains(QStringLiteral("already scheduled in this room")), qPrintable(e));
        }
        // One booking for each of the five rounds. Rounds are two hours apart, and the latest
        // booking of the first ends at 9:25, before the next begins at 10:00.
        QCOMPARE(m_db.count(QStringLiteral("SCHEDULE..tbORScheduleDetails")), 5);
    }

    void aWardRequestWaitsInThePendingList()
    {
        db::Params args{QStringLiteral("12/28/2026 9:00:00 AM"), QStringLiteral("Patient Name :Dela Cruz, Juan Cruz Procedure :Appendectomy "),
                        QStringLiteral("12/28/2026 9:00:00 AM"), QStringLiteral("2612001"), QStringLiteral("1001"),
                        QStringLiteral("OR001"), QStringLiteral("D001"), QString(), QStringLiteral("100001"), QStringLiteral("OR"),
                        QStringLiteral("NPO")};
        // Eleven values are given; nulls fill the places up to 25, so the description appended
        // next lands in the twenty-sixth.
        while (args.size() < 25)
            args << QVariant();
        args << QStringLiteral("Appendectomy");
        db::ResultSet saved = m_db.conn().call(QStringLiteral("SCHEDULE..sp_Save_RequestORSchedule"), args);
        QVERIFY(saved.next());
        const qint64 transNum = saved.integer64(QStringLiteral("TransNum"));
        db::ResultSet pending = m_db.conn().call(QStringLiteral("SCHEDULE..sp_GetORSchedule_Request"));
        // The width is checked because the readers go by position: a column added or dropped in
        // the middle would move what they read.
        QCOMPARE(pending.columnCount(), 20);
        QVERIFY(pending.next());
        // The screens read the fields by position, from 1.
        QCOMPARE(pending.text(0), QStringLiteral("Dela Cruz, Juan Cruz"));
        // Indexes here start at 0, so text(1) is the screens' field 2 and text(18) their field 19.
        QCOMPARE(pending.text(1), QStringLiteral("Appendectomy"));
        QCOMPARE(pending.dateTime(QStringLiteral("Schedule")), at(9));
        QCOMPARE(pending.text(6), QStringLiteral("OR001"));
        QCOMPARE(pending.value(8).toLongLong(), transNum);
        QCOMPARE(pending.text(9), QStringLiteral("D001"));
        QCOMPARE(pending.text(10), QString());
        QCOMPARE(pending.text(18), QStringLiteral("NPO"));
        QVERIFY(!pending.next());

        QCOMPARE(refusal([&] {
                     // Only the first date is spoiled, with a day 45. The third argument still
                     // holds a good one, so the error has to come from the first.
                     db::Params bad = args;
                     bad[0] = QStringLiteral("12/45/2026 9:00:00 AM");
                     m_db.conn().call(QStringLiteral("SCHEDULE..sp_Save_RequestORSchedule"), bad);
                 }),
                 QStringLiteral("241"));
    }

    void theConfirmedListsByMode_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QStringList>("patients");
        // The search ignores case and matches the start of the last name. Two of the patient's
        // entries fall on this day, one with an admission number and one booked ahead of
        // admission.
        QTest::newRow("last name, prefix") << "1" << "dela" << "12/28/2026" << QStringList{"Dela Cruz, Juan Cruz", "Dela Cruz, Juan Cruz"};
        // A typed % is looked up as the character itself; taken as a wildcard it would list
        // everybody.
        QTest::newRow("last name, wildcard typed") << "1" << "%" << "12/28/2026" << QStringList{};
        QTest::newRow("last name, none typed") << "1" << "" << "12/28/2026"
                                                << QStringList{"Dela Cruz, Juan Cruz", "Dela Cruz, Juan Cruz", "Walk In, Ana"};
        // The entry booked ahead of admission has no admission number of its own, so this mode
        // finds one row where the name search finds two.
        QTest::newRow("admission number") << "2" << "2612001" << "12/28/2026" << QStringList{"Dela Cruz, Juan Cruz"};
        QTest::newRow("hospital number") << "3" << "100001" << "12/29/2026" << QStringList{};
        // Mode 9 takes no day. It lists entries booked before admission whose patient has since
        // been admitted and who are not yet tagged.
        QTest::newRow("admitted since booked") << "9" << "" << "" << QStringList{"Dela Cruz, Juan Cruz"};
        QTest::newRow("admitted, by name") << "9" << "Dela" << "" << QStringList{"Dela Cruz, Juan Cruz"};
        QTest::newRow("admitted, other name") << "9" << "Walk" << "" << QStringList{};
    }
    void theConfirmedListsByMode()
    {
        QFETCH(QString, mode);
        QFETCH(QString, search);
        QFETCH(QString, day);
        QFETCH(QStringList, patients);
        QVERIFY(m_db.insert(QStringLiteral("PATIENT_DATA..tbPatient"), {{QStringLiteral("IDNum"), QStringLiteral("2612001")},
                                                                         {QStringLiteral("HospNum"), QStringLiteral("100001")},
                                                                         {QStringLiteral("AdmDate"), at(6).addDays(-1)}}));
        addEntry(QStringLiteral("C"), 1, at(8), 60);
        const qint64 booked = addEntry(QStringLiteral("C"), 2, at(13), 60, QStringLiteral("100001"), 1);
        // Without a hospital number there is no patient record to name this entry or to find an
        // admission for, so its name must come from the row and mode 9 must leave it out.
        const qint64 walkIn = addEntry(QStringLiteral("C"), 1, at(15), 30, QString(), 1);
        QVERIFY(m_db.exec(QStringLiteral("UPDATE SCHEDULE..tbORScheduleDetails SET PatientName = 'Walk In, Ana' WHERE TransNum = ?"), {walkIn}));
        // A revoked entry and an open request on the same day, both for the known patient: neither
        // may turn up in any of the lists.
        addEntry(QStringLiteral("X"), 2, at(16), 60);
        addEntry(QStringLiteral("R"), 0, at(17), 60);
        const qint64 tagged = addEntry(QStringLiteral("C"), 2, at(18), 60, QStringLiteral("100001"), 1);
        tagScheduleNotified(m_db.conn(), tagged, QStringLiteral("1003"));
        // Moves the tagged entry to 12/31 by its StartTime alone. ScheduleDate stays on 12/28, so
        // the day lists would show it if they went by that column.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE SCHEDULE..tbORScheduleDetails SET StartTime = ? WHERE TransNum = ?"), {at(18).addDays(3), tagged}));

        db::Params args{mode, search};
        // Mode 9 is called with two arguments, the others with an empty third and the day as the
        // fourth.
        if (mode != QLatin1String("9"))
            args << QString() << day;
        db::ResultSet rows = m_db.conn().call(QStringLiteral("SCHEDULE..sp_List_ConfirmedORSchedule"), args);
        QStringList found;
        while (rows.next()) {
            found << rows.text(0);
            if (mode == QLatin1String("9")) {
                // The tagged entry belongs to the same patient and would show the same name, so
                // the number is needed to tell which of the two was listed.
                QCOMPARE(rows.value(8).toLongLong(), booked);
                QCOMPARE(rows.text(5), QStringLiteral("2612001")); // the admission found, for the revoke and the tag
            }
        }
        QCOMPARE(found, patients);
    }
};

SURGIVANT_TEST_MAIN(tst_ScheduleProcedures)
#include "tst_ScheduleProcedures.moc"
