#pragma once

#include <QString>
#include <optional>

namespace db {
class Connection;
}

// The statements of the main window.
namespace shell {

// The number the next operating-room charge slip gets, trimmed; nothing when the counter has no row.
std::optional<QString> nextChargeSlip(db::Connection &c);

// One row of the station log with the server's time and the workstation's name. A failing write is
// swallowed: the log never stops the action it records.
void writeStationLog(db::Connection &c, const QString &subject, const QString &remarks, const QString &userId,
                     const QString &station);

// True when the user's rights (STATION..tbNurseUserRights, "|" before each code) hold `rightCode`.
// A database failure throws db::DbError.
bool userHasRight(db::Connection &c, const QString &userCode, const QString &rightCode);

} // namespace shell
