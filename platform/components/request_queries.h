#pragma once

#include "ResultSet.h"

namespace db {
class Connection;
}

namespace components {

// The vital-sign readings of an admission, oldest first: `Date / Time` ("MM/dd/yyyy hh:mm AM"),
// `BLOOD PRESSURE`, `Temperature`, `RESPIRATORY RATE`, `Pulse RATE`, `Oxygen Saturation`, `Encoder`
// (the name of the user who saved it last), `ItemID`, `Protocol`, `Remarks`, `Remarks2`, `ScheduleTime`
// and `TransNum`.
db::ResultSet vitalSignReadings(db::Connection &c, const QString &idNum);

// The admission's requests to the departments that are neither processed nor revoked, oldest first:
// `RequestNum`, `RevenueID`, `ItemID`, `RequestDate`.
db::ResultSet pendingRequests(db::Connection &c, const QString &idNum);

} // namespace components
