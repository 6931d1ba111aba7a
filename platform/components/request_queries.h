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

// The admission's requests to the departments in one state, oldest first, as the chart lists them:
// `ITEM DESCRIPTION`, `Qty`, `DEPT`, `Request Date/Time`, `Code`, `REQUESTED BY`, `PROCESS DATE/TIME`,
// `PROCESSED BY`, `RESULT DATE/TIME`, `RESULT BY`, `Remarks`, then, for the pending ones, `RequestNum`.
// Times are "MM/dd/yyyy hh:mm:ss AM"; a Null stays Null.
enum class RequestState { Processed, Pending, WithResult };
db::ResultSet admissionRequests(db::Connection &c, const QString &idNum, RequestState state);

} // namespace components
