#pragma once

#include "ReportTemplate.h"

#include <QHash>
#include <QSet>
#include <QVariant>
#include <QVariantList>

namespace reports {

// The parameter fields of one (sub-)report with their values. Values fill the fields by position:
// fewer values fill the first fields, more are ignored. Of alternative field lists the one with as
// many fields as values is chosen, else the shortest longer one, else the longest.
class ParameterValues
{
public:
    ParameterValues() = default;
    // Throws ReportError for a value that its field does not take.
    static ParameterValues fill(const ReportTemplate::Section &section, const QVariantList &values,
                                const QString &reportName);

    // Null for a field that received nothing or that the chosen list lacks.
    QVariant value(const QString &name) const;
    bool isFilled(const QString &name) const;
    // Gives a field of the chosen list a value of its own (a sub-report's link); false when the list
    // has no such field.
    bool setValue(const QString &name, const QVariant &value, const QString &reportName);

    // Converts one value for a field of `type`; throws ReportError naming the field when it cannot.
    static QVariant convert(const QVariant &value, ReportTemplate::ParamType type, const QString &field,
                            const QString &reportName);

private:
    QList<ReportTemplate::Parameter> m_fields;
    QHash<QString, QVariant> m_values; // by lower-case name
};

} // namespace reports
