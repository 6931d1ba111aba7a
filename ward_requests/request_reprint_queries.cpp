/*
 * Both reads call one stored procedure: a third argument of 1 lists the saves, while 0 with a key
 * as fourth argument gives that save's items.
 */
#include "request_reprint_queries.h"

#include "Connection.h"

namespace ward_requests {

db::ResultSet requestTransactions(db::Connection &c, const QString &revenue, const QString &idNum)
{
    return c.call(QStringLiteral("STATION..GetRequestByRevenueID"), {revenue, idNum, 1});
}

db::ResultSet requestTransactionItems(db::Connection &c, const QString &revenue, const QString &idNum, const QString &key)
{
    return c.call(QStringLiteral("STATION..GetRequestByRevenueID"), {revenue, idNum, 0, key});
}

} // namespace ward_requests
