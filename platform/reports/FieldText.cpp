/*
 * Splits template text into literal parts and references, then joins them again with the values
 * that a scope resolves. Parsing happens once and evaluation can be repeated for different scopes,
 * as a FieldText holds no values. The static format function decides by the format string how a
 * value prints, and printedMoment uses the same classification to tell date patterns from the
 * rest.
 */
#include "FieldText.h"

#include "ItemList.h"
#include "RtfText.h"

#include "ResultSet.h"
#include "ValueConversion.h"

#include <QLocale>
#include <QRegularExpression>

namespace reports {

namespace {

using convert::isNumeric;

QLocale reportLocale()
{
    // The C locale leaves out group separators by default; resetting the options brings them back,
    // so 1234.5 with two decimals prints as "1,234.50".
    QLocale locale(QLocale::C);
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    return locale;
}

QString plainText(const QVariant &v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (isNumeric(v)) {
        const double d = v.toDouble();
        // Integer and other exact types print as they are. A floating value drops its decimals
        // when it is whole and otherwise gets two: 3.0 prints "3", 2.5 prints "2.50".
        if (v.typeId() != QMetaType::Double && v.typeId() != QMetaType::Float)
            return v.toString();
        return d == qint64(d) ? QString::number(qint64(d)) : QString::number(d, 'f', 2);
    }
    return db::value::text(v);
}

// "#,##0.00", "0", "#,##0 pcs": digits after the point give the decimals, a comma groups thousands,
// anything around the pattern is kept.
QString formatNumber(double d, const QString &pattern)
{
    // Finds the span of the pattern itself. A comma or point counts only after the first # or 0,
    // so one in a prefix stays text. In "#,##0 pcs" the span is 0 to 4 and " pcs" is kept. The
    // pattern must hold a # or 0, which format() checks before calling.
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == u'#' || c == u'0' || ((c == u',' || c == u'.') && first >= 0)) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    const QString number = pattern.mid(first, last - first + 1);
    const qsizetype point = number.indexOf(u'.');
    const int decimals = point < 0 ? 0 : int(number.size() - point - 1);
    QString digits = reportLocale().toString(qAbs(d), 'f', decimals);
    if (!number.contains(u','))
        digits.remove(u',');
    // The sign is added only if a digit other than zero survives rounding: -0.004 with "0.00"
    // prints "0.00". It goes before the pattern's prefix.
    const QString sign = d < 0 && digits.contains(QRegularExpression(QStringLiteral("[1-9]"))) ? QStringLiteral("-") : QString();
    return sign + pattern.left(first) + digits + pattern.mid(last + 1);
}

bool isNumberPattern(const QString &format)
{
    return format.contains(u'#') || format.contains(u'0');
}

// Keep this in step with the text formats handled in format(): printedMoment would take one left
// out here for a date pattern.
bool isTextFormat(const QString &format)
{
    return format.compare(QStringLiteral("upper"), Qt::CaseInsensitive) == 0
           || format.compare(QStringLiteral("lower"), Qt::CaseInsensitive) == 0
           || format.startsWith(QStringLiteral("item:"), Qt::CaseInsensitive)
           || format.compare(QStringLiteral("rtf"), Qt::CaseInsensitive) == 0;
}

// A value as the moment a date pattern prints; invalid when it is no date.
QDateTime momentOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDate)
        return QDateTime(value.toDate(), QTime(0, 0));
    return db::value::dateTime(value);
}

} // namespace

std::optional<FieldText> FieldText::parse(const QString &text, QString *error)
{
    FieldText result;
    QString literal;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        // Doubled braces are tested first, so that "{{" is not taken for the start of a reference.
        if ((c == u'{' || c == u'}') && i + 1 < text.size() && text.at(i + 1) == c) {
            literal += c;
            i += 2;
            continue;
        }
        if (c == u'}') {
            *error = QStringLiteral("a \"}\" closes no brace in \"%1\"").arg(text);
            return std::nullopt;
        }
        if (c != u'{') {
            literal += c;
            ++i;
            continue;
        }
        // The reference ends at the first closing brace, so its format cannot contain one.
        const qsizetype close = text.indexOf(u'}', i + 1);
        if (close < 0) {
            *error = QStringLiteral("a \"{\" is left open in \"%1\"").arg(text);
            return std::nullopt;
        }
        const auto ref = Reference::parse(text.mid(i + 1, close - i - 1), error);
        if (!ref)
            return std::nullopt;
        // The text gathered so far must go in before the reference, as the order of the parts is
        // the order of printing.
        if (!literal.isEmpty())
            result.m_parts.append({literal, std::nullopt});
        literal.clear();
        result.m_parts.append({QString(), ref});
        i = close + 1;
    }
    if (!literal.isEmpty())
        result.m_parts.append({literal, std::nullopt});
    return result;
}

QList<Reference> FieldText::references() const
{
    QList<Reference> refs;
    for (const Part &p : m_parts)
        if (p.reference)
            refs.append(*p.reference);
    return refs;
}

QString FieldText::evaluate(const ReportScope &scope) const
{
    QString out;
    for (const Part &p : m_parts)
        out += p.reference ? format(scope.resolve(*p.reference), p.reference->format) : p.literal;
    return out;
}

QVariant FieldText::value(const ReportScope &scope) const
{
    // Keeps the value's type, so a number or date passed as a procedure argument does not turn
    // into text.
    if (isPlainReference())
        return scope.resolve(*m_parts.first().reference);
    return evaluate(scope);
}

bool FieldText::isPlainReference() const
{
    return m_parts.size() == 1 && m_parts.first().reference && m_parts.first().reference->format.isEmpty();
}

QString FieldText::format(const QVariant &value, const QString &format)
{
    if (value.isNull())
        return {};
    if (format.isEmpty())
        return plainText(value);
    if (format.compare(QStringLiteral("upper"), Qt::CaseInsensitive) == 0)
        return plainText(value).toUpper();
    if (format.compare(QStringLiteral("lower"), Qt::CaseInsensitive) == 0)
        return plainText(value).toLower();
    // Has to come before the number patterns: "item:10" contains a 0 and would be taken for one. A
    // position that is no number gives empty text.
    if (format.startsWith(QStringLiteral("item:"), Qt::CaseInsensitive)) {
        bool ok = false;
        const int n = format.mid(5).trimmed().toInt(&ok);
        return ok ? itemlist::item(value, n) : QString();
    }
    if (format.compare(QStringLiteral("rtf"), Qt::CaseInsensitive) == 0)
        return controls::rtfPlainText(plainText(value));
    // Any remaining format with a # or 0 is a number pattern, so a date pattern cannot contain
    // either. Text that reads as a number is formatted too; other text prints unchanged.
    if (isNumberPattern(format)) {
        bool ok = isNumeric(value);
        double d = ok ? value.toDouble() : plainText(value).trimmed().toDouble(&ok);
        return ok ? formatNumber(d, format) : plainText(value);
    }
    if (value.typeId() == QMetaType::QDate)
        return reportLocale().toString(value.toDate(), format);
    const QDateTime t = momentOf(value);
    // A value that is no date is printed as it is rather than lost.
    return t.isValid() ? reportLocale().toString(t, format) : plainText(value);
}

QDateTime FieldText::printedMoment(const ReportScope &scope, QString *pattern) const
{
    if (m_parts.size() != 1 || !m_parts.first().reference)
        return {};
    const Reference &ref = *m_parts.first().reference;
    // The pattern is left untouched on these early returns. Even after it is set the moment can be
    // invalid, when the column holds no date, so callers must check the moment.
    if (ref.kind != Reference::Kind::Column || ref.format.isEmpty() || isTextFormat(ref.format)
        || isNumberPattern(ref.format))
        return {};
    const QVariant value = scope.resolve(ref);
    if (value.isNull())
        return {};
    *pattern = ref.format;
    return momentOf(value);
}

} // namespace reports
