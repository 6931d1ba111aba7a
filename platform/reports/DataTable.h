#pragma once

#include "ReportTemplate.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariantList>

namespace db {
class Connection;
}

namespace reports {

class ReportScope;

// The rows that one (sub-)report prints, read once from the hospital database.
class DataTable
{
public:
    // Runs the data source with its parameter fields bound (never pasted into the statement); a
    // report without a data source gets one row without fields.
    static DataTable fetch(db::Connection &connection, const ReportTemplate::DataSource &source,
                           const ReportScope &parameters);
    static DataTable fromRows(const QStringList &columns, const QList<QVariantList> &rows);

    int rowCount() const { return int(m_rows.size()); }
    int columnIndex(const QString &name) const { return m_index.value(name.trimmed().toLower(), -1); }
    QVariant value(int row, int column) const { return m_rows.at(row).value(column); }

private:
    QHash<QString, int> m_index;
    QList<QVariantList> m_rows;
};

} // namespace reports
