/*
 * Two look-ups by procedure code that each run one query and take its first row, so a code without
 * a row gives an empty string and not an error.
 */
#include "modHBPSCaseRate.h"

#include "Session.h"
#include "rvs_queries.h"

namespace operative_record {

QString GetRVSDescription(const QString &code)
{
    db::ResultSet rs = rvsDescription(core::connection(), code);
    if (!rs.next())
        return {};
    const QString description = rs.text(QStringLiteral("DESCRIPTION"));
    return core::session().SystemSettings.DisableAutoUCaseHBPS() ? description : description.toUpper();
}

QString GetRVSUnit(const QString &code)
{
    db::ResultSet rs = rvsUnit(core::connection(), code);
    return rs.next() ? rs.text(QStringLiteral("UNIT")) : QString();
}

} // namespace operative_record
