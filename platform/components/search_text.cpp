#include "search_text.h"

#include "ResultSet.h"

namespace components {

namespace {

QString escaped(const QString &text)
{
    QString out;
    for (QChar c : text) {
        if (c == u'!' || c == u'%' || c == u'_')
            out += u'!';
        out += c;
    }
    return out;
}

} // namespace

QString prefixPattern(const QString &text)
{
    return escaped(text) + u'%';
}

QString containsPattern(const QString &text)
{
    return u'%' + escaped(text) + u'%';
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
