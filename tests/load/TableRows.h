#pragma once

#include "Connection.h"

#include <QStringList>

#include <cstddef>

// Every row of each table as a line of text, sorted within its table: two equal lists mean the tables
// hold the same rows.
template<std::size_t N>
QStringList tableRows(db::Connection &c, const char *const (&tables)[N])
{
    QStringList rows;
    for (const char *table : tables) {
        db::ResultSet rs = c.query(QStringLiteral("SELECT * FROM ") + QLatin1String(table));
        QStringList lines;
        while (rs.next()) {
            QStringList values;
            for (int i = 0; i < rs.columnCount(); ++i)
                values.append(rs.text(i));
            lines.append(QLatin1String(table) + u'|' + values.join(u'|'));
        }
        lines.sort();
        rows += lines;
    }
    return rows;
}
