/*
 * Answers a yes-or-no question about one revenue code: a returned row means yes, whatever it
 * holds.
 */
#include "package_queries.h"

#include "Connection.h"

namespace charges {

bool isPackageRevenue(db::Connection &c, const QString &revenueId)
{
    db::ResultSet rows = c.query(
        QStringLiteral("SELECT RevenueID FROM BUILD_FILE..tbCoRevenueCode WHERE RevenueID = ? AND Ispackage = 1"),
        {revenueId});
    return rows.next();
}

} // namespace charges
