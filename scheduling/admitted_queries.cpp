/*
 * Reads one list through the confirmed-schedule procedure; the two empty texts hold the places
 * between the search text and the kind of search.
 */
#include "admitted_queries.h"

#include "Connection.h"

namespace scheduling {

db::ResultSet admittedPatientsWithSchedule(db::Connection &c, const QString &searchText, const QString &searchBy)
{
    return c.call(QStringLiteral("SCHEDULE..sp_List_ConfirmedORSchedule"),
                  {QStringLiteral("9"), searchText, QString(), QString(), searchBy});
}

} // namespace scheduling
