#pragma once

#include <QString>

class QDate;

namespace controls {
class DaySchedule;
struct ScheduleBooking;
}
namespace db {
class Connection;
}

// Where the day board and the chart's schedule-request tab take their day from, so both show the
// same rooms, day parameters and bookings. Each step throws on a database error; the caller decides
// whether it is shown or passed over.
namespace scheduling {

// The rooms as columns; gives how many were added.
int showDayRooms(controls::DaySchedule &schedule, db::Connection &c);
// The day's start, length and increment; without a parameter row the control keeps its own.
void showDayParameters(controls::DaySchedule &schedule, db::Connection &c);
// The day's bookings in place of those shown.
void showDayBookings(controls::DaySchedule &schedule, db::Connection &c, const QDate &day);

// A clicked booking's details panel: room, day, start (the default date and date-time texts),
// length in minutes and text.
struct BookingDetails
{
    QString room, day, start, length, text;
};
BookingDetails bookingDetails(const controls::ScheduleBooking &booking);

} // namespace scheduling
