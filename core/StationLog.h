#pragma once

#include <QString>
#include <functional>

namespace db {
class Connection;
}

// The station's audit trail in STATION..tbStationLogs.
namespace core {

// Adds one row: the subject (as a rule the admission number), the remark, the acting user and the
// station, stamped with the server's clock and this workstation's name.
// Inside the caller's transaction the row is part of the action it records: it commits or rolls back
// with it, and a failed insert throws db::DbError, which fails the action.
// Outside a transaction the action has already been stored, so the row never fails its caller: a row
// the database cannot take now (connection lost, no answer, database busy or read-only) waits in this
// workstation user's queue file and is written, with the time it happened, once that database answers
// again, whichever address reaches it (a standby promoted in its primary's place is the same database);
// never into another database. Any other failure is reported on the program's log only. Without a connection it writes on
// the shared one.
void WriteStationLog(const QString &subject, const QString &remark, const QString &userCode, const QString &station);
void WriteStationLog(db::Connection &connection, const QString &subject, const QString &remark,
                     const QString &userCode, const QString &station);

// The row of a refused sign-in: who tried (the user code as typed), from where and when (the row's host
// and time), never what was typed as the code.
void LogRefusedSignIn(db::Connection &connection, const QString &userCode, const QString &department);

// The queue file, in the user's Surgivant data folder, readable by that user only. Every copy of the
// program the user runs shares it; each row is written to the table once.
QString StationLogQueueFile();
// The rows waiting in the queue, for any database.
int PendingStationLogRows();
// Writes the rows waiting for the database this connection reaches, oldest first, in one transaction; gives the
// number of rows still waiting. Inside a caller's transaction it writes nothing.
int FlushStationLog(db::Connection &connection);
// Told the number of waiting rows each time it changes (the status bar shows it); nullptr: nobody.
void setStationLogQueueObserver(std::function<void(int pending)> observer);

} // namespace core
