#pragma once

#include <QString>

namespace db {
class Connection;
}

// The reads of the main window's polls, one per poll; each throws db::DbError when it fails.
namespace shell {

bool scheduleRequestsWaiting(db::Connection &c);
bool admittedPatientsWithScheduleWaiting(db::Connection &c);
bool verifiedResultsToPrint(db::Connection &c, const QString &stationCode);
bool panicValuesUnread(db::Connection &c, const QString &stationCode);
bool revokedRequestsUnacknowledged(db::Connection &c, const QString &stationCode);
int dischargeNoticeCount(db::Connection &c);

} // namespace shell
