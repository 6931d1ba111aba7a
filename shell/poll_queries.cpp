/*
 * Answers the main window's polls with one stored procedure call each. Five of them go through
 * hasRows() and ask only whether anything came back; the last reads a number from the first row.
 */
#include "poll_queries.h"

#include "Connection.h"

namespace shell {

namespace {

bool hasRows(db::Connection &c, const QString &procedure, const db::Params &args = {})
{
    // Steps to the first row and stops there, so the answer does not depend on the columns
    // returned.
    return c.call(procedure, args).next();
}

} // namespace

bool scheduleRequestsWaiting(db::Connection &c)
{
    return hasRows(c, QStringLiteral("SCHEDULE..sp_GetORSchedule_Request"));
}

bool admittedPatientsWithScheduleWaiting(db::Connection &c)
{
    return hasRows(c, QStringLiteral("SCHEDULE..sp_List_ConfirmedORSchedule"), {QStringLiteral("9"), QString()});
}

bool verifiedResultsToPrint(db::Connection &c, const QString &stationCode)
{
    return hasRows(c, QStringLiteral("Station..sp_Nurse_Get_ResultsAutoPrint"), {stationCode});
}

bool panicValuesUnread(db::Connection &c, const QString &stationCode)
{
    return hasRows(c, QStringLiteral("Station..GetLBAbnormalResult"), {stationCode});
}

bool revokedRequestsUnacknowledged(db::Connection &c, const QString &stationCode)
{
    // revokedRequestList() calls this same procedure with 0 as the second argument.
    return hasRows(c, QStringLiteral("STATION..LoadRevokedRequests"), {stationCode, 1});
}

int dischargeNoticeCount(db::Connection &c)
{
    db::ResultSet rows = c.call(QStringLiteral("STATION..spOR_LoadDischargeNoticeCount"));
    // A result without rows counts as zero notices.
    return rows.next() ? rows.integer(QStringLiteral("recCount")) : 0;
}

} // namespace shell
