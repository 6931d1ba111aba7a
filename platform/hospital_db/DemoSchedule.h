#pragma once

namespace db {
class Connection;
}

namespace hospital_db {

// The demo hospital's operating-room week around the server's today: ward requests waiting, bookings
// made, and patients booked before their admission; written through the scheduling procedures.
void loadDemoSchedule(db::Connection &connection);

} // namespace hospital_db
