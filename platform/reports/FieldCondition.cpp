/*
 * Parses a condition into a reference, an operator and a literal, and tests it later against a
 * scope. Without a reference the condition holds, which is how empty text is represented.
 */
#include "FieldCondition.h"

#include "FieldText.h"

#include <QRegularExpression>

namespace reports {

namespace {

bool truthy(const QVariant &v)
{
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    // Numbers held as text count as numbers, so "0" and "0.00" are false, while a word such as
    // "no" is true.
    const QString text = FieldText::format(v, {}).trimmed();
    bool isNumber = false;
    const double d = text.toDouble(&isNumber);
    if (isNumber)
        return d != 0;
    return !text.isEmpty() && text.compare(QStringLiteral("false"), Qt::CaseInsensitive) != 0;
}

} // namespace

std::optional<FieldCondition> FieldCondition::parse(const QString &text, QString *error)
{
    FieldCondition c;
    const QString t = text.trimmed();
    if (t.isEmpty())
        return c;
    // Inside the literal a quote is written twice: 'O''Neil' compares with O'Neil.
    static const QRegularExpression comparison(QStringLiteral("^(.+?)\\s*(!=|=)\\s*'((?:[^']|'')*)'$"));
    QString refText = t;
    if (const auto m = comparison.match(t); m.hasMatch()) {
        refText = m.captured(1);
        c.m_op = m.captured(2) == u"=" ? Op::Equal : Op::NotEqual;
        c.m_literal = m.captured(3).replace(QStringLiteral("''"), QStringLiteral("'"));
    } else if (t.startsWith(u'!')) {
        // Drops just the exclamation mark: "!?ShowAmount" leaves "?ShowAmount" for the reference
        // parser.
        refText = t.mid(1);
        c.m_op = Op::False;
    }
    QString why;
    c.m_reference = Reference::parse(refText, &why);
    if (!c.m_reference) {
        *error = QStringLiteral("the condition \"%1\" cannot be read: %2").arg(text, why);
        return std::nullopt;
    }
    return c;
}

bool FieldCondition::test(const ReportScope &scope) const
{
    if (!m_reference)
        return true;
    const QVariant v = scope.resolve(*m_reference);
    switch (m_op) {
    case Op::True:
        return truthy(v);
    case Op::False:
        return !truthy(v);
    // Compares the text as the reference's format prints it. A null formats as empty text, so it
    // equals '' and differs from '0'.
    case Op::Equal:
        return FieldText::format(v, m_reference->format).compare(m_literal, Qt::CaseInsensitive) == 0;
    case Op::NotEqual:
        return FieldText::format(v, m_reference->format).compare(m_literal, Qt::CaseInsensitive) != 0;
    }
    return true;
}

} // namespace reports
