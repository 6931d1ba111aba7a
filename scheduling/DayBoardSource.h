#pragma once

class QDate;

namespace controls {
class DaySchedule;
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

} // namespace scheduling
