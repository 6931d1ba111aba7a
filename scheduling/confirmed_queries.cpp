/*
 * Lists and revokes confirmed schedules, one stored procedure call each. Arguments go by position:
 * the list's third is an empty text, so that the day lands in the fourth.
 */
#include "confirmed_queries.h"

#include "Connection.h"

namespace scheduling {

db::ResultSet confirmedSchedules(db::Connection &c, const QString &mode, const QString &searchText, const QString &day)
{
    return c.call(QStringLiteral("SCHEDULE..sp_List_ConfirmedORSchedule"), {mode, searchText, QString(), day});
}

void revokeConfirmedSchedule(db::Connection &c, const QString &idNum, const QString &procedureCode, const QString &userId,
                             const QString &transNum, const QString &reason)
{
    c.call(QStringLiteral("SCHEDULE..sp_Revoke_Confirmed_ORSchedule"), {idNum, procedureCode, userId, transNum, reason});
}

} // namespace scheduling
