/*
 * Looks up the relative value scale, either as a capped pick list for typed text or as the one
 * entry with an exact code.
 */
#include "rvslist_queries.h"

#include "Connection.h"
#include "search_text.h"

namespace components {

QList<QStringList> rvsListRows(db::Connection &c, const QString &text)
{
    const QString typed = text.trimmed();
    const db::Condition byCode = c.dialect().startsWith(QStringLiteral("NODE_KEY"), typed);
    const db::Condition byDescription = c.dialect().contains(QStringLiteral("DESCRIPTION"), typed);
    // The parameters are joined in the order of %1 and %2, since the placeholders are filled by
    // position; the dialect's limit takes PickListRows as the cap.
    db::ResultSet rs = c.query(QStringLiteral("SELECT NODE_KEY, DESCRIPTION, UNIT FROM MEDICARE..TBMEDRVS WHERE %1 OR %2 "
                                              "ORDER BY NODE_KEY")
                                       .arg(byCode.sql, byDescription.sql)
                                   + c.dialect().limit(PickListRows),
                               byCode.params + byDescription.params);
    return pickListRows(rs);
}

db::ResultSet rvsListEntry(db::Connection &c, const QString &code)
{
    return c.query(QStringLiteral("SELECT NODE_KEY, DESCRIPTION, UNIT FROM MEDICARE..TBMEDRVS WHERE NODE_KEY = ?"), {code});
}

} // namespace components
