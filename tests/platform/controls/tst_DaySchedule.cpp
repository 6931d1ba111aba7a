/*
 * Tests the DaySchedule control on a fixed day of bookings: its layout, its painting, and what
 * mouse and keys select. fillFixtureDay sets up rooms, hours and bookings, and the tests work out
 * pixel positions and slot numbers from those same settings. Signals are watched with QSignalSpy,
 * while the booking itself is read from selectedBooking() after the click or key. Tests that
 * paint, click or type first show the widget and wait until it is exposed.
 */
#include "DaySchedule.h"
#include "TestMain.h"

#include <QFile>
#include <QScrollBar>
#include <QSignalSpy>

using controls::DaySchedule;

namespace {

const QDate Day(2026, 3, 10);

QDateTime at(int h, int m, const QDate &d = Day) { return QDateTime(d, QTime(h, m)); }

// A day of three busy rooms and an empty one: operations at the same time in different rooms, two
// that overlap in one room, one running past the day's end, one begun before it, and two that
// belong elsewhere (another day, a room not on the board).
void fillFixtureDay(DaySchedule &s)
{
    // The order of adding fixes the room index used by slotOf: "OR 1" is 0 and "OR 4" is 3.
    for (const char *room : {"OR 1", "OR 2", "OR 3", "OR 4"})
        s.addRoom(QString::fromLatin1(room));
    s.setDay(Day);
    s.setDayStart(QTime(7, 0));
    // Twelve hours in steps of 30 minutes make 24 rows, 0 to 23, and at 20 pixels each they are
    // 480 pixels high.
    s.setDayLength(12);
    s.setIncrement(30);
    s.setRowHeight(20);
    s.addBooking({}, Day, QStringLiteral("OR 1"), at(8, 0), 90, QStringLiteral("Cholecystectomy"), QStringLiteral("ADMITTED"));
    s.addBooking({}, Day, QStringLiteral("OR 2"), at(8, 30), 60, QStringLiteral("Appendectomy"), QStringLiteral("TO BE ADMITTED"));
    // Written "or 1" but meant for the room "OR 1", where it shares 9:00 to 9:30 with the
    // operation that began at 8:00.
    s.addBooking({}, Day, QStringLiteral("or 1"), at(9, 0), 60, QStringLiteral("Hernia repair"), QStringLiteral("ADMITTED"));
    // The day ends at 19:00, so the second of these two hours falls outside the board.
    s.addBooking({}, Day, QStringLiteral("OR 4"), at(18, 0), 120, QStringLiteral("Craniotomy"), QStringLiteral("ADMITTED"));
    s.addBooking({}, Day, QStringLiteral("OR 2"), at(6, 0), 90, QStringLiteral("Caesarean section"), QStringLiteral("ADMITTED"));
    s.addBooking({}, Day.addDays(1), QStringLiteral("OR 1"), at(8, 0, Day.addDays(1)), 60, QStringLiteral("Tomorrow"), {});
    s.addBooking({}, Day, QStringLiteral("OR 9"), at(10, 0), 60, QStringLiteral("Unknown room"), {});
}

// Returns an empty string if the file cannot be opened, so a missing record shows up as a failed
// comparison with the actual layout.
QString reference(const QString &name)
{
    QFile f(QStringLiteral(SURGIVANT_TEST_SOURCE_DIR "/expected/") + name);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

// The day-schedule control: how it lays a day out, and how mouse and keys pick from it.
class tst_DaySchedule : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theFixtureDayIsLaidOutAsRecorded()
    {
        DaySchedule s;
        s.resize(700, 400);
        fillFixtureDay(s);
        const QString actual = s.layoutText();
        const QString expected = reference(QStringLiteral("DaySchedule_fixture.txt"));
        // Printed unquoted so that the line breaks show and the two layouts can be compared line
        // by line.
        if (actual != expected)
            qWarning().noquote() << "Laid out:\n" << actual << "\nRecorded:\n" << expected;
        QCOMPARE(actual, expected);
    }

    void bookingsArePaintedInTheirCategoryColour()
    {
        DaySchedule s;
        s.resize(700, 400);
        s.setCategoryColor(QStringLiteral("ADMITTED"), QColor(10, 200, 30));
        fillFixtureDay(s);
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        const QImage shot = s.viewport()->grab().toImage();
        // The lower right corner of Cholecystectomy (8:00 to 9:30 in OR 1, left lane), clear of its text.
        const int timeWidth = s.fontMetrics().horizontalAdvance(QStringLiteral("12:00 PM")) + 14;
        // Rows begin 24 pixels down. Columns are 140 wide, so an offset of 60 stays within the
        // left half, which ends at 70.
        const QPoint inside(timeWidth + 60, 24 + 55);
        QCOMPARE(shot.pixelColor(inside), QColor(10, 200, 30));
        // The empty room keeps the day's background.
        QCOMPARE(shot.pixelColor(QPoint(timeWidth + 2 * 140 + 70, 24 + 30)), QColor(255, 255, 224));
    }

    void aClickPicksTheBookingOrTheFreeSlotUnderIt()
    {
        DaySchedule s;
        s.resize(700, 400);
        fillFixtureDay(s);
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        QSignalSpy clicks(&s, &DaySchedule::Click);
        QSignalSpy free(&s, &DaySchedule::freeSlotPicked);
        // Click positions are built from this width, columns of 140 pixels and rows of 20 below
        // the first 24. For example, 24 + 3 * 20 + 10 is the middle of row 3, which starts at 7:00
        // + 3 * 30 minutes = 8:30.
        const int timeWidth = s.fontMetrics().horizontalAdvance(QStringLiteral("12:00 PM")) + 14;

        // OR 2 at 8:45: Appendectomy.
        QTest::mouseClick(s.viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(timeWidth + 140 + 50, 24 + 3 * 20 + 10));
        QCOMPARE(clicks.count(), 1);
        // Click carries the slot, the button (1 for left, 2 for right) and the modifier state,
        // which is 1 for Shift.
        QCOMPARE(clicks.at(0).at(0).toInt(), s.slotOf(1, 3));
        QCOMPARE(clicks.at(0).at(1).toInt(), 1);
        QCOMPARE(clicks.at(0).at(2).toInt(), 1);
        QCOMPARE(s.selectedBooking().text, QStringLiteral("Appendectomy"));
        QCOMPARE(s.selectedBooking().length, 60);

        // OR 3 at 10:00: nothing there; handed back, it names the free slot.
        QTest::mouseClick(s.viewport(), Qt::RightButton, {}, QPoint(timeWidth + 2 * 140 + 50, 24 + 6 * 20 + 5));
        QCOMPARE(clicks.count(), 2);
        QCOMPARE(clicks.at(1).at(1).toInt(), 2);
        // A click on free time still fills in room and start, and the empty text is what tells it
        // from a booking.
        QVERIFY(s.selectedBooking().text.isEmpty());
        QCOMPARE(s.selectedBooking().room, QStringLiteral("OR 3"));
        QCOMPARE(s.selectedBooking().start, at(10, 0));
        // The free slot is announced only when the slot number from Click is handed back; the
        // click alone emits no freeSlotPicked.
        s.clickOnNothing(clicks.at(1).at(0).toInt());
        QCOMPARE(free.count(), 1);
        QCOMPARE(free.at(0).at(0).toString(), QStringLiteral("OR 3"));
        QCOMPARE(free.at(0).at(1).toDateTime(), at(10, 0));
        // Slot numbers outside the board are ignored: -1, and one past the last room's last row,
        // slotOf(3, 23) + 1.
        s.clickOnNothing(-1);
        s.clickOnNothing(s.slotOf(3, 23) + 1);
        QCOMPARE(free.count(), 1);
    }

    void keysMoveAlongTheDayAndEnterPicks()
    {
        DaySchedule s;
        // Much lower than the 480 pixels of rows, so that reaching the end of the day requires
        // scrolling.
        s.resize(700, 200);
        fillFixtureDay(s);
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        s.setFocus();
        QSignalSpy picked(&s, &DaySchedule::bookingPicked);
        QSignalSpy clicks(&s, &DaySchedule::Click);
        // From 7:00, three steps lead to 8:30, which is inside the 8:00 to 9:30 operation. Enter
        // picks a booking from any row it covers, not just its first.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(&s, Qt::Key_Down); // 8:30 in OR 1
        QTest::keyClick(&s, Qt::Key_Return);
        QCOMPARE(picked.count(), 1);
        QCOMPARE(s.selectedBooking().text, QStringLiteral("Cholecystectomy"));
        // End goes to row 23, which is 18:30, inside the operation that starts at 18:00 in the
        // last room.
        QTest::keyClick(&s, Qt::Key_End);
        QTest::keyClick(&s, Qt::Key_Right);
        QTest::keyClick(&s, Qt::Key_Right);
        QTest::keyClick(&s, Qt::Key_Right);
        QTest::keyClick(&s, Qt::Key_Right); // held at the last room
        QTest::keyClick(&s, Qt::Key_Enter);
        QCOMPARE(s.selectedBooking().text, QStringLiteral("Craniotomy"));
        // Picking by key emits Click as well, with the slot of the current row and room.
        QCOMPARE(clicks.last().at(0).toInt(), s.slotOf(3, 23));
        QVERIFY(s.verticalScrollBar()->value() > 0); // the day's end was scrolled into view
    }

    void manyRoomsScrollSidewaysUnlessFitted()
    {
        DaySchedule s;
        s.resize(500, 400);
        // Five columns of 140 pixels need 700, more than the 500 available. Once fitted, no column
        // can keep a width of 140.
        for (int i = 1; i <= 5; ++i)
            s.addRoom(QStringLiteral("OR %1").arg(i));
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        QVERIFY(s.horizontalScrollBar()->maximum() > 0);
        s.setFitColumns(true);
        s.layoutText();
        QCOMPARE(s.horizontalScrollBar()->maximum(), 0);
        QVERIFY(!s.layoutText().contains(QStringLiteral("width 140")));
    }

    // Unusable values are ignored without an error and the previous setting stays: 0 and 25 hours,
    // an increment of 0 and an invalid start time change nothing, while 24 hours is accepted.
    void dayParametersOutOfRangeKeepTheControlsOwn()
    {
        DaySchedule s;
        s.setDayLength(0);
        s.setDayLength(25);
        s.setIncrement(0);
        s.setDayStart(QTime());
        QCOMPARE(s.dayLength(), 12);
        QCOMPARE(s.increment(), 15);
        QCOMPARE(s.dayStart(), QTime(7, 0));
        s.setDayLength(24);
        s.setIncrement(60);
        // The extra parentheses are needed because the preprocessor would otherwise split the
        // braced list at its commas. The count is 24 * 60 / 60 = 24 rows.
        QCOMPARE((controls::DayGrid{QTime(0, 0), 24, 60}.rows()), 24);
        // No day was set, so the control shows the current date, and only the first line of the
        // layout is compared.
        QCOMPARE(s.layoutText().section(u'\n', 0, 0), QStringLiteral("day %1 from 7:00 AM for 24 h by 60 min: 24 rows of 23 px")
                                                             .arg(QDate::currentDate().toString(Qt::ISODate)));
    }
};

SURGIVANT_TEST_MAIN(tst_DaySchedule)
#include "tst_DaySchedule.moc"
