#include "rvslist_queries.h"

#include "Connection.h"
#include "search_text.h"

namespace components {

QList<QStringList> rvsListRows(db::Connection &c, const QString &text)
{
    const QString typed = text.trimmed();
    db::ResultSet rs = c.query(QStringLiteral("SELECT NODE_KEY, DESCRIPTION, UNIT FROM MEDICARE..TBMEDRVS "
                                              "WHERE NODE_KEY LIKE ? ESCAPE '!' OR UPPER(DESCRIPTION) LIKE UPPER(?) ESCAPE '!' "
                                              "ORDER BY NODE_KEY")
                                   + c.dialect().limit(PickListRows),
                               {prefixPattern(typed), containsPattern(typed)});
    return pickListRows(rs);
}

db::ResultSet rvsListEntry(db::Connection &c, const QString &code)
{
    return c.query(QStringLiteral("SELECT NODE_KEY, DESCRIPTION, UNIT FROM MEDICARE..TBMEDRVS WHERE NODE_KEY = ?"), {code});
}

} // namespace components
