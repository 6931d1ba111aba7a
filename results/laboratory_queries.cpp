/*
 * Answers from the mere presence of a matching log-book row, so no column value is ever read.
 */
#include "laboratory_queries.h"

#include "Connection.h"

namespace results {

bool labResultPrintedByStation(db::Connection &connection, const QString &requestNum)
{
    db::ResultSet rs = connection.query(
        QStringLiteral("SELECT 1 FROM LABORATORY..TBLABLOGBOOK WHERE RequestNum = ? AND PrintedByStation = 'Y'"),
        {requestNum});
    return rs.next();
}

} // namespace results
