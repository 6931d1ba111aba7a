/*
 * Reads a report's data source into memory, so that the rows outlive the result set. A source is
 * either a procedure with evaluated arguments or a statement with bound references, and both ways
 * end in fromRows, which builds the lookup from column name to position.
 */
#include "DataTable.h"

#include "Connection.h"
#include "ReportScope.h"

#include <QLocale>

namespace reports {

namespace {

// The day of a date field, or of a text field that holds one as the station writes it ("mm/dd/yyyy")
// or as ISO text; a null date for a text that is no date.
QDate dayOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        // The station's form is tried first; ISO text is the fallback.
        const QDate station = QLocale::c().toDate(text, QStringLiteral("MM/dd/yyyy"));
        return station.isValid() ? station : QDateTime::fromString(text, Qt::ISODate).date();
    }
    return value.toDateTime().date();
}

QVariant bound(const QVariant &value, const Reference &ref)
{
    if (ref.format.isEmpty() || !value.isValid() || value.isNull())
        return value;
    const QDate day = dayOf(value);
    // A value that is no date is bound as a null date-time, so the parameter keeps its place and
    // its type.
    if (!day.isValid())
        return QVariant(QMetaType(QMetaType::QDateTime));
    if (ref.format.compare(QStringLiteral("startOfDay"), Qt::CaseInsensitive) == 0)
        return QDateTime(day, QTime(0, 0));
    if (ref.format.compare(QStringLiteral("startOfMonth"), Qt::CaseInsensitive) == 0)
        return QDate(day.year(), day.month(), 1);
    // The whole last day, whatever the column's fraction of a second.
    const QDate last = ref.format.compare(QStringLiteral("endOfMonth"), Qt::CaseInsensitive) == 0
                           ? QDate(day.year(), day.month(), day.daysInMonth())
                           : day;
    // A format other than the three named ones also ends here, as the end of the value's own day.
    // For endOfMonth, 10 February 2024 becomes 29 February 23:59:59.999.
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
        // Parameters are appended in the order of the bindings, which has to match the order of
        // the placeholders in the statement.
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
    // Runs backwards because insert replaces an existing key: of two columns with the same name,
    // the leftmost is the one found.
    for (int i = int(columns.size()) - 1; i >= 0; --i)
        t.m_index.insert(columns.at(i).trimmed().toLower(), i);
    t.m_rows = rows;
    return t;
}

} // namespace reports
