/*
 * Builds the search condition for typed text and reads a pick list's rows into string lists.
 */
#include "search_text.h"

#include "Dialect.h"
#include "ResultSet.h"

namespace components {

db::Condition codeOrDescription(const db::Dialect &dialect, const QString &code, const QString &description,
                                const QString &text)
{
    const db::Condition prefix = dialect.startsWith(code, text);
    const db::Condition anywhere = dialect.contains(description, text);
    // The brackets let a caller join this with AND; the parameters follow the order of the two
    // conditions.
    return {u'(' + prefix.sql + QStringLiteral(" OR ") + anywhere.sql + u')', prefix.params + anywhere.params};
}

QList<QStringList> pickListRows(db::ResultSet &rs)
{
    QList<QStringList> rows;
    while (rs.next()) {
        QStringList row;
        for (int i = 0; i < rs.columnCount(); ++i)
            row.append(rs.text(i));
        rows.append(row);
    }
    return rows;
}

} // namespace components
