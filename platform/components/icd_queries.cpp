/*
 * Finds diagnosis codes in one table, either a single code by exact match or a capped,
 * code-ordered list for a search text. The list search can be narrowed to codes that also appear
 * in the case-rate table.
 */
#include "icd_queries.h"

#include "Connection.h"
#include "search_text.h"

namespace components {

std::optional<IcdCode> icdCode(db::Connection &c, const QString &code)
{
    db::ResultSet rs = c.query(QStringLiteral("SELECT code, Description FROM BUILD_FILE..tbicddiagmain WHERE code = ?"),
                               {code});
    if (!rs.next())
        return std::nullopt;
    return IcdCode{rs.text(QStringLiteral("code")), rs.text(QStringLiteral("Description"))};
}

QList<QStringList> icdCodesMatching(db::Connection &c, const QString &text, bool caseRatesOnly)
{
    const db::Condition match =
        codeOrDescription(c.dialect(), QStringLiteral("code"), QStringLiteral("Description"), text);
    const QString caseRates = caseRatesOnly
                                  ? QStringLiteral(" AND code IN (SELECT ICDCode FROM MEDICARE..tbMed_MedicalCaseRates)")
                                  : QString();
    // The parentheses keep the match together as one condition, so the case-rate restriction added
    // with AND applies to the whole of it. That restriction has no placeholder, so the match's own
    // parameters suffice.
    db::ResultSet rs = c.query(QStringLiteral("SELECT code, Description FROM BUILD_FILE..tbicddiagmain WHERE (")
                                   + match.sql + u')' + caseRates + QStringLiteral(" ORDER BY code") + c.dialect().limit(PickListRows),
                               match.params);
    return pickListRows(rs);
}

} // namespace components
