#pragma once

#include <QString>

// The station's audit trail in STATION..tbStationLogs.
namespace core {

// Adds one row: the subject (as a rule the admission number), the remark, the acting user and the
// station, stamped with the server's clock and this workstation's name. Never fails its caller: any
// failure is swallowed, and inside the caller's transaction it undoes only the log row.
void WriteStationLog(const QString &subject, const QString &remark, const QString &userCode, const QString &station);

} // namespace core
