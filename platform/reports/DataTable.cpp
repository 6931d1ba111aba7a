#include "DataTable.h"

#include "Connection.h"
#include "ReportScope.h"

namespace reports {

namespace {

QVariant bound(const QVariant &value, const Reference &ref)
{
    if (ref.format.isEmpty() || !value.isValid() || value.isNull())
        return value;
    const QDate day = value.typeId() == QMetaType::QDate ? value.toDate() : value.toDateTime().date();
    if (ref.format.compare(QStringLiteral("startOfMonth"), Qt::CaseInsensitive) == 0)
        return QDate(day.year(), day.month(), 1);
    // The whole last day, whatever the column's fraction of a second.
    const QDate last = ref.format.compare(QStringLiteral("endOfMonth"), Qt::CaseInsensitive) == 0
                           ? QDate(day.year(), day.month(), day.daysInMonth())
                           : day;
    return QDateTime(last, QTime(23, 59, 59, 999));
}

} // namespace

DataTable DataTable::fetch(db::Connection &connection, const ReportTemplate::DataSource &source,
                           const ReportScope &parameters)
{
    if (source.isEmpty())
        return fromRows({}, {QVariantList()});
    db::ResultSet rs;
    if (!source.procedure.isEmpty()) {
        db::Params args;
        for (const FieldText &arg : source.arguments)
            args.append(arg.value(parameters));
        rs = connection.call(source.procedure, args);
    } else {
        db::Params params;
        for (const Reference &ref : source.bindings)
            params.append(bound(parameters.resolve(ref), ref));
        rs = connection.query(source.sql, params, db::Cursor::Client);
    }
    QList<QVariantList> rows;
    while (rs.next())
        rows.append(rs.row());
    return fromRows(rs.columnNames(), rows);
}

DataTable DataTable::fromRows(const QStringList &columns, const QList<QVariantList> &rows)
{
    DataTable t;
    for (int i = int(columns.size()) - 1; i >= 0; --i)
        t.m_index.insert(columns.at(i).trimmed().toLower(), i);
    t.m_rows = rows;
    return t;
}

} // namespace reports
