/*
 * Builds a single UPDATE ... RETURNING statement that raises a counter and reads it back, so no
 * separate read can come between two draws.
 */
#include "Counter.h"

#include "Connection.h"
#include "DbError.h"

#include <QRegularExpression>

namespace db {

std::optional<qint64> drawCounter(Connection &connection, const QString &table, const QString &column,
                                  const QString &where, const QVariantList &params)
{
    // Names cannot be bound as parameters and go into the SQL text, so their form is checked
    // first. STATION..tbX and STATION.dbo.tbX both pass.
    static const QRegularExpression tableName(
        QStringLiteral("^[A-Za-z_]+\\.(?:dbo)?\\.[A-Za-z_][A-Za-z0-9_]*$"));
    static const QRegularExpression columnName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!tableName.match(table).hasMatch() || !columnName.match(column).hasMatch())
        throw DbError(QStringLiteral("'%1.%2' is not a counter's table and column.").arg(table, column),
                      QStringLiteral("S1000"));
    // A NULL counter counts as 0: the draw hands out 0 and stores 1.
    QString sql = QStringLiteral("UPDATE %1 SET %2 = COALESCE(%2, 0) + 1").arg(table, column);
    if (!where.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    sql += QStringLiteral(" RETURNING %1").arg(column);
    ResultSet rs = connection.query(sql, params);
    if (!rs.next())
        return std::nullopt;
    if (rs.rowCount() > 1)
        throw DbError(QStringLiteral("The counter %1.%2 matches %3 rows; it must match one.")
                          .arg(table, column)
                          .arg(rs.rowCount()),
                      QStringLiteral("S1000"), sql);
    // RETURNING gives the value after the update: a stored 41 becomes 42, and 41 is handed out.
    return rs.integer64(column) - 1;
}

} // namespace db
