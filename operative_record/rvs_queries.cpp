/*
 * Runs three read-only lookups over the MEDICARE tables, each one statement on the caller's
 * connection. What the user typed travels as bound values, while the connection's dialect supplies
 * the case folding and the row limit.
 */
#include "rvs_queries.h"

#include "Connection.h"

namespace operative_record {

namespace {

// `column` holds the typed pattern anywhere, case-blind: the user's % and _ are wildcards, as on the
// hospital's server, while a backslash stays itself on both engines. The pattern is a bound value.
db::Condition holdsPattern(db::Connection &c, const QString &column, const QString &pattern)
{
    // A typed a\b becomes a\\b, which ESCAPE '\' reads as one plain backslash. Left single, it
    // would take away the wildcard meaning of a % or _ typed after it.
    const QString literalBackslashes = QString(pattern).replace(u'\\', QStringLiteral("\\\\"));
    return {QStringLiteral("%1 LIKE %2 ESCAPE '\\'").arg(c.dialect().folded(column), c.dialect().folded(QStringLiteral("?"))),
            {u'%' + literalBackslashes + u'%'}};
}

} // namespace

db::ResultSet rvsProcedures(db::Connection &c, const QString &searchText)
{
    QString sql = QStringLiteral("SELECT p.RVSCODE, p.DESCRIPTION, r.UNIT FROM MEDICARE..TBMED_PROCEDURES p "
                                 "LEFT JOIN MEDICARE..TBMEDRVS r ON r.NODE_KEY = p.RVSCODE");
    db::Params params;
    if (!searchText.trimmed().isEmpty()) {
        const db::Condition byCode = holdsPattern(c, QStringLiteral("p.RVSCODE"), searchText);
        const db::Condition byDescription = holdsPattern(c, QStringLiteral("p.DESCRIPTION"), searchText);
        sql += QStringLiteral(" WHERE %1 OR %2").arg(byCode.sql, byDescription.sql);
        // The values must follow the order of the question marks: code first, then description.
        params = byCode.params + byDescription.params;
    }
    return c.query(sql + QStringLiteral(" ORDER BY p.ProcedureKey"), params);
}

db::ResultSet rvsDescription(db::Connection &c, const QString &code)
{
    // The full join keeps a code that stands in one table only. Rows with a procedure sort first,
    // by ProcedureKey, so the single row kept is an RVS-only one just when no procedure has the
    // code. COALESCE also falls back to the RVS text when the procedure's description is NULL.
    return c.query(QStringLiteral("SELECT COALESCE(p.DESCRIPTION, r.DESCRIPTION) AS DESCRIPTION "
                                  "FROM MEDICARE..TBMEDRVS r FULL OUTER JOIN MEDICARE..TBMED_PROCEDURES p "
                                  "ON r.NODE_KEY = p.RVSCODE WHERE r.NODE_KEY = ? OR p.RVSCODE = ? "
                                  "ORDER BY CASE WHEN p.ProcedureKey IS NULL THEN 1 ELSE 0 END, p.ProcedureKey")
                       + c.dialect().limit(1),
                   {code, code});
}

db::ResultSet rvsUnit(db::Connection &c, const QString &code)
{
    return c.query(QStringLiteral("SELECT UNIT FROM MEDICARE..TBMEDRVS WHERE NODE_KEY = ?"), {code});
}

} // namespace operative_record
