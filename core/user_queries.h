#pragma once

#include "ResultSet.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace db {
class Connection;
}

// The statements behind user validation, user rights and the station log, one function each.
namespace core {

// The user's name (last name, ", ", first name, " ", middle name) when the enciphered code is the
// user's access code for the department; nothing otherwise.
std::optional<QString> departmentUserName(db::Connection &c, const QString &userCode, const QString &encipheredCode,
                                          const QString &department);

// The user's rights text; empty for a user without a row or with a Null text. Read once per db::OneAction.
QString userRightsString(db::Connection &c, const QString &userCode);
// The active catalogue entries: Description and ItemID, in the catalogue's order.
db::ResultSet activeRightsCatalogue(db::Connection &c);
// The station's users whose code or name the search text begins: code, name and position.
db::ResultSet nurseUsers(db::Connection &c, const QString &stationCode, const QString &searchText);
void saveUserRights(db::Connection &c, const QString &userCode, const QString &rights, const QString &editorCode);

// The operating room's staff (department "29") whose last name begins with the trimmed search text or
// whose code is the search text as typed, every one for an empty text: EmployeeID and StaffName
// (last name, ", ", first name, " ", middle name), by name.
db::ResultSet operatingRoomStaff(db::Connection &c, const QString &searchText);

// The standard reasons of the operating room's cancellations: code and text.
db::ResultSet cancellationRemarks(db::Connection &c);

// One station-log row stamped with the server's clock. Under a queue id it may be written again (from
// the queue, after an answer that was lost) and the table still holds it once.
void insertStationLog(db::Connection &c, const QString &subject, const QString &remark, const QString &userCode,
                      const QString &hostName, const QString &station, const QString &queueId = {});
// A row that waited in the queue under `queueId`, with the time it happened; nothing when the table
// already holds that id.
void insertQueuedStationLog(db::Connection &c, const QString &queueId, const QDateTime &at, const QString &subject,
                            const QString &remark, const QString &userCode, const QString &hostName,
                            const QString &station);

} // namespace core
