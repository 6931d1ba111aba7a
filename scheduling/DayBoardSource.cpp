/*
 * Carries rooms, day parameters and bookings from the database queries into the schedule control,
 * and turns a clicked booking into text.
 */
#include "DayBoardSource.h"

#include "DaySchedule.h"
#include "day_board_queries.h"
#include "room_queries.h"

#include <QLocale>

namespace scheduling {

int showDayRooms(controls::DaySchedule &schedule, db::Connection &c)
{
    // Read before the columns are cleared, so a failing query leaves the old rooms standing.
    const QStringList names = dayRoomNames(c);
    schedule.clearRooms();
    for (const QString &name : names)
        schedule.addRoom(name);
    return int(names.size());
}

void showDayParameters(controls::DaySchedule &schedule, db::Connection &c)
{
    const std::optional<DayParameters> parameters = dayParameters(c);
    if (!parameters)
        return;
    schedule.setDayStart(parameters->dayStart);
    schedule.setDayLength(parameters->dayLength);
    schedule.setIncrement(parameters->increment);
}

void showDayBookings(controls::DaySchedule &schedule, db::Connection &c, const QDate &day)
{
    // Cleared before the query runs: if it throws, the board shows the new day without bookings,
    // not the previous day's.
    schedule.clearBookings();
    schedule.setDay(day);
    for (const DayBookingRow &row : dayBookings(c, day))
        schedule.addBooking(QString(), day, row.room, row.start, row.length, row.description, row.category);
}

BookingDetails bookingDetails(const controls::ScheduleBooking &b)
{
    // The C locale keeps the texts the same on every machine: 2:30 in the afternoon of 5 March
    // 2024 gives "3/5/2024 2:30:00 PM".
    const QLocale c = QLocale::c();
    return {b.room, c.toString(b.day, QStringLiteral("M/d/yyyy")), c.toString(b.start, QStringLiteral("M/d/yyyy h:mm:ss AP")),
            QString::number(b.length), b.text};
}

} // namespace scheduling
