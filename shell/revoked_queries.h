#pragma once

#include "ResultSet.h"

#include <QString>

namespace db {
class Connection;
}

namespace shell {

// Every revoked request of the station, acknowledged or not, in the columns the monitor's grid shows:
// request number, last, first and middle name, exam, revoked when and by whom, remarks, admission
// number, acknowledged when and by whom, requested when, and "A" for an acknowledged one.
db::ResultSet revokedRequestList(db::Connection &c, const QString &stationCode);

// Notes the acknowledgement of the station's revoked request by `userId` at the server's time. Gives
// the rows changed: 0 when the request is not the station's, not revoked, or acknowledged already.
int acknowledgeRevokedRequest(db::Connection &c, const QString &stationCode, qint64 requestNum, const QString &userId);

} // namespace shell
