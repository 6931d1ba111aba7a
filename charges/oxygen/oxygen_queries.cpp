/*
 * Fetches the newest usage row of an oxygen tank, for one item or for the tank under whatever
 * item, and turns it into a TankReading.
 */
#include "oxygen_queries.h"

#include "Connection.h"
#include "Dialect.h"

namespace charges {

std::optional<TankReading> latestTankReading(db::Connection &c, const QString &itemId, const QString &tankNum, bool anyItem)
{
    // CSROxygenID settles the order of rows that share a TransDate, so the one-row limit picks the
    // same row on each call. The tail is appended to both forms of the statement.
    const QString order = QStringLiteral(" ORDER BY o.TransDate DESC, o.CSROxygenID DESC") + c.dialect().limit(1);
    db::ResultSet rows =
        anyItem ? c.query(QStringLiteral("SELECT o.ItemID, o.TankNum, o.InitialR, o.LastR, r.OtherRevenue AS ItemName "
                                         "FROM INVENTORY..tbCSROxygen o LEFT OUTER JOIN BUILD_FILE..tbCoOtherRevenue r "
                                         "ON r.OtherRevenueID = o.ItemID WHERE o.TankNum = ?")
                              + order,
                          {tankNum})
                : c.query(QStringLiteral("SELECT o.ItemID, o.TankNum, o.InitialR, o.LastR, '' AS ItemName "
                                         "FROM INVENTORY..tbCSROxygen o WHERE o.ItemID = ? AND o.TankNum = ?")
                              + order,
                          {itemId, tankNum});
    if (!rows.next())
        return std::nullopt;
    // The null test comes before the conversion so that a missing reading stays apart from a real
    // zero: a stored 0 gives 0, a Null gives nothing.
    const auto reading = [&rows](const QString &column) -> std::optional<double> {
        if (rows.value(column).isNull())
            return std::nullopt;
        return rows.number(column);
    };
    return TankReading{rows.text(QStringLiteral("ItemID")), rows.text(QStringLiteral("TankNum")),
                       rows.text(QStringLiteral("ItemName")), reading(QStringLiteral("InitialR")),
                       reading(QStringLiteral("LastR"))};
}

} // namespace charges
