/*
 * Reads one exam's RateF; table and key names go into the SQL text because only values can be
 * bound.
 */
#include "picker_queries.h"

#include "Connection.h"

namespace exam_pickers {

std::optional<QVariant> rateF(db::Connection &c, const QString &table, const QString &key, const QString &code)
{
    db::ResultSet rs = c.query(QStringLiteral("SELECT RateF FROM %1 WHERE %2 = ?").arg(table, key), {code});
    if (!rs.next())
        return std::nullopt;
    return rs.value(QStringLiteral("RateF"));
}

} // namespace exam_pickers
