#pragma once

#include "ReportScope.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

namespace reports {

// Text of a template with references in braces: "Page {$Page} of {$Pages}", "{Transdate|MM/dd/yyyy}".
// "{{" and "}}" stand for the braces themselves.
class FieldText
{
public:
    FieldText() = default;
    // nullopt (with the reason) when a brace is left open or a reference names nothing.
    static std::optional<FieldText> parse(const QString &text, QString *error);

    bool isEmpty() const { return m_parts.isEmpty(); }
    QList<Reference> references() const;
    // The text with every reference formatted.
    QString evaluate(const ReportScope &scope) const;
    // The raw value when the text is one reference without a format; otherwise the evaluated text.
    QVariant value(const ReportScope &scope) const;
    bool isPlainReference() const;
    // When the text is one column of the data printed as a date or a time ("{Transdate|MM/dd/yyyy}"):
    // the moment it prints and the date pattern it prints in. Otherwise (a parameter field's date
    // heads the report rather than dates a record) an invalid moment.
    QDateTime printedMoment(const ReportScope &scope, QString *pattern) const;

    // Formats one value: numbers by "#,##0.00"-like patterns, dates and times by Qt's date patterns,
    // "upper" and "lower" for text, "item:n" for the n-th item of an item list (empty past the last);
    // without a format, the value's plain text.
    static QString format(const QVariant &value, const QString &format);

private:
    struct Part
    {
        QString literal;
        std::optional<Reference> reference;
    };
    QList<Part> m_parts;
};

} // namespace reports
