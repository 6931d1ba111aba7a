#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace scheduling {

struct ScheduleEdit;

// Writes the edit of a confirmed entry (updateConfirmedSchedule) and the station-log row of the user who
// validated it, in one transaction.
void saveScheduleEdit(db::Connection &c, qint64 transNum, const ScheduleEdit &edit, const QString &idNum,
                      const QString &userId, const QString &station);

} // namespace scheduling
