#pragma once

#include <QString>

#include "ResultSet.h"

namespace db {
class Connection;
}

namespace scheduling {

// The confirmed schedules of one day (`day` as "mm/dd/yyyy") whose patient matches the search: mode "1"
// by last name, "2" by admission number, "3" by hospital number. TransNum is field 9 of the grid.
db::ResultSet confirmedSchedules(db::Connection &c, const QString &mode, const QString &searchText, const QString &day);

// Revokes one confirmed schedule in the validated user's name, with the reason the user gave; 50011 when
// it is no longer confirmed.
void revokeConfirmedSchedule(db::Connection &c, const QString &idNum, const QString &procedureCode, const QString &userId,
                             const QString &transNum, const QString &reason);

} // namespace scheduling
