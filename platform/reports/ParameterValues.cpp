/*
 * Matches a list of values to a report's parameter fields and converts each to its field's type.
 * Filling first chooses one of the alternative field lists, then converts value by value; later
 * single assignments go through the same conversion. Values are stored under lower-case names, so
 * lookups ignore letter case.
 */
#include "ParameterValues.h"

#include "ReportError.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

namespace reports {

namespace {

// With lists of 2, 4 and 6 fields, three values choose the list of 4 and seven choose the list of
// 6. Of equally long lists the first wins. The result points into `lists` and is null when there
// are none.
const ReportTemplate::ParameterList *chooseList(const QList<ReportTemplate::ParameterList> &lists, qsizetype count)
{
    const ReportTemplate::ParameterList *longer = nullptr;
    const ReportTemplate::ParameterList *longest = nullptr;
    for (const auto &list : lists) {
        if (list.size() == count)
            return &list;
        if (list.size() > count && (!longer || list.size() < longer->size()))
            longer = &list;
        if (!longest || list.size() > longest->size())
            longest = &list;
    }
    return longer ? longer : longest;
}

// The first pattern that fits wins, so slashed dates read month first: "03/04/2024" is March 4.
// The C locale keeps AM and PM independent of the workstation's language. A date alone becomes the
// start of that day, and unreadable text gives an invalid result.
QDateTime parseDateTime(const QString &text)
{
    for (const char *format : {"MM/dd/yyyy hh:mm:ss AP", "M/d/yyyy h:mm:ss AP", "MM/dd/yyyy hh:mm AP", "M/d/yyyy h:mm AP",
                               "MM/dd/yyyy HH:mm:ss", "M/d/yyyy H:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss",
                               "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm"}) {
        const QDateTime t = QLocale::c().toDateTime(text, QLatin1String(format));
        if (t.isValid())
            return t;
    }
    for (const char *format : {"MM/dd/yyyy", "M/d/yyyy", "yyyy-MM-dd", "yyyy/MM/dd"}) {
        const QDate d = QDate::fromString(text, QLatin1String(format));
        if (d.isValid())
            return d.startOfDay();
    }
    return {};
}

} // namespace

ParameterValues ParameterValues::fill(const ReportTemplate::Section &section, const QVariantList &values,
                                      const QString &reportName)
{
    ParameterValues p;
    if (const auto *list = chooseList(section.parameterLists, values.size()))
        p.m_fields = *list;
    for (qsizetype i = 0; i < p.m_fields.size() && i < values.size(); ++i) {
        const ReportTemplate::Parameter &field = p.m_fields.at(i);
        // A value converted to null is stored too, so isFilled is true for it while value returns
        // null. Fields beyond the last value get no entry at all.
        p.m_values.insert(field.name.toLower(), convert(values.at(i), field.type, field.name, reportName));
    }
    return p;
}

QVariant ParameterValues::value(const QString &name) const
{
    return m_values.value(name.toLower());
}

bool ParameterValues::isFilled(const QString &name) const
{
    return m_values.contains(name.toLower());
}

bool ParameterValues::setValue(const QString &name, const QVariant &value, const QString &reportName)
{
    for (const ReportTemplate::Parameter &field : m_fields) {
        if (field.name.compare(name, Qt::CaseInsensitive) == 0) {
            m_values.insert(field.name.toLower(), convert(value, field.type, field.name, reportName));
            return true;
        }
    }
    return false;
}

QVariant ParameterValues::convert(const QVariant &value, ReportTemplate::ParamType type, const QString &field,
                                  const QString &reportName)
{
    using Type = ReportTemplate::ParamType;
    // Never returns; the QVariant return type only lets it stand in the conditional expressions
    // below.
    const auto refuse = [&](const char *kind) -> QVariant {
        throw ReportError(QStringLiteral("The value \"%1\" is not %2 for the parameter field \"%3\" of the report \"%4\".")
                              .arg(value.toString(), QLatin1String(kind), field, reportName));
    };
    // A value typed as text but left empty is no value: the field prints empty.
    const bool isText = value.typeId() == QMetaType::QString;
    const QString text = value.toString().trimmed();
    // Blank text stays text for a Text field, and is returned there with its spaces; the other
    // types work on the trimmed copy.
    if (value.isNull() || (isText && text.isEmpty() && type != Type::Text))
        return QVariant();
    switch (type) {
    case Type::Text:
        // Dates are written in patterns that parseDateTime reads, so the text can be turned back
        // into the same date, or the same time to the second.
        if (value.typeId() == QMetaType::QDate)
            return value.toDate().toString(QStringLiteral("MM/dd/yyyy"));
        if (value.typeId() == QMetaType::QDateTime)
            return QLocale::c().toString(value.toDateTime(), QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
        if (value.typeId() == QMetaType::Bool)
            return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        return value.toString();
    case Type::Number: {
        bool ok = false;
        const double d = isText ? text.toDouble(&ok) : value.toDouble(&ok);
        return ok ? QVariant(d) : refuse("a number");
    }
    case Type::Integer: {
        bool ok = false;
        const double d = isText ? text.toDouble(&ok) : value.toDouble(&ok);
        // The value is read as a double first, so "12.0" is accepted as 12 while "12.5" is
        // refused.
        return ok && d == qint64(d) ? QVariant(qint64(d)) : refuse("a whole number");
    }
    case Type::Boolean: {
        if (value.typeId() == QMetaType::Bool)
            return value.toBool();
        const QString t = text.toLower();
        if (t == u"true" || t == u"yes" || t == u"y")
            return true;
        if (t == u"false" || t == u"no" || t == u"n")
            return false;
        // Anything but a bool or one of the words above must read as a number: "0" is false and
        // "2" is true.
        bool ok = false;
        const double d = t.toDouble(&ok);
        return ok ? QVariant(d != 0) : refuse("true or false");
    }
    case Type::Date:
    case Type::DateTime: {
        QDateTime t;
        if (value.typeId() == QMetaType::QDate)
            t = value.toDate().startOfDay();
        else if (value.typeId() == QMetaType::QDateTime)
            t = value.toDateTime();
        else if (isText)
            t = parseDateTime(text);
        // The moment stays invalid for unreadable text and for values that are neither text nor a
        // date, such as a plain number, so these are refused. A Date field then drops the time of
        // day.
        if (!t.isValid())
            return refuse(type == Type::Date ? "a date" : "a date and time");
        return type == Type::Date ? QVariant(t.date()) : QVariant(t);
    }
    }
    return value;
}

} // namespace reports
