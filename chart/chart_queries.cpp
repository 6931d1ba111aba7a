/*
 * Runs the chart's read of one patient master row, with the hospital number bound, and gives back
 * that row's flag text.
 */
#include "chart_queries.h"

#include "Connection.h"

namespace chart {

std::optional<QString> phicFlag(db::Connection &c, const QString &hospNum)
{
    db::ResultSet rs = c.query(
        QStringLiteral("SELECT COALESCE(Philhealth, '0') AS Philhealth FROM PATIENT_DATA..tbMaster2 WHERE Hospnum = ?"),
        {hospNum});
    if (!rs.next())
        return std::nullopt;
    return rs.text(QStringLiteral("Philhealth"));
}

} // namespace chart
