#pragma once

#include <QString>

#include "ResultSet.h"

namespace db {
class Connection;
}

namespace scheduling {

// The confirmed schedules of patients booked before admission, admitted since and not yet checked by the
// operating room (mode "9"), TransNum in field 9. `searchBy` is the kind of search ("Last name", "Adm #"
// or "Hospital #"); an empty text lists them all.
db::ResultSet admittedPatientsWithSchedule(db::Connection &c, const QString &searchText, const QString &searchBy);

} // namespace scheduling
