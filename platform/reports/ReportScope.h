#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>
#include <optional>

namespace reports {

class DataTable;
class ParameterValues;

// A name inside braces in a template: `{Column}`, `{?Parameter}`, `{#Total}` or `{$Special}`, with an
// optional format after a bar: `{Transdate|MM/dd/yyyy}`.
struct Reference
{
    enum class Kind { Column, Parameter, Total, Special };
    Kind kind = Kind::Column;
    QString name;
    QString format;

    // Reads the text between the braces; nullopt (with the reason) when it names nothing.
    static std::optional<Reference> parse(const QString &text, QString *error);
};

// The values of one total for every row of its report: the group's whole value, or the running value
// up to that row; `empty` stands when there is no row.
struct TotalValues
{
    QVariantList perRow;
    QVariant empty;
};

// Where references find their values while a band is laid out: the current row of the data, the
// parameter fields, the totals, and the page and heading values.
class ReportScope
{
public:
    const DataTable *table = nullptr;
    int row = -1;
    const ParameterValues *parameters = nullptr;
    const QHash<QString, TotalValues> *totals = nullptr; // by lower-case name
    int page = 0;
    QString hospitalName;
    QString hospitalAddress;
    QDateTime printDate;
    QString reportName; // for messages

    // The raw value of a reference; a Null variant for a field of no row or a parameter without value.
    QVariant resolve(const Reference &ref) const;

    // `$` names a template may use.
    static const QStringList &specialNames();
    // Stands for the number of pages until the last page is laid out.
    static QChar pageCountMarker() { return QChar(0x1); }
};

} // namespace reports
