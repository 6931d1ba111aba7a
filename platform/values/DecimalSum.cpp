#include "DecimalSum.h"

#include <QList>
#include <QRegularExpression>
#include <optional>

namespace values {

namespace {

// A cell's value in units of 10^-scale, when it reads whole as a decimal number.
struct Decimal
{
    QString digits; // without the point
    int scale = 0;
    bool negative = false;
};

std::optional<Decimal> readDecimal(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?$"));
    const QRegularExpressionMatch m = number.match(text.trimmed());
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return std::nullopt;
    return Decimal{m.captured(2) + m.captured(3), int(m.captured(3).size()), m.captured(1) == u"-"};
}

} // namespace

QString decimalSum(const QStringList &cells)
{
    QList<Decimal> values;
    int scale = 0;
    for (const QString &cell : cells)
        if (const std::optional<Decimal> d = readDecimal(cell)) {
            values << *d;
            scale = qMax(scale, d->scale);
        }
    // Added in units of 10^-scale, so that 0.1 and 0.2 make 0.3; past what those units hold, as a double.
    constexpr qint64 Limit = 100000000000000000LL; // 10^17
    bool exact = scale <= 9;
    qint64 units = 0;
    double approx = 0;
    for (const Decimal &d : std::as_const(values)) {
        const double sign = d.negative ? -1.0 : 1.0;
        approx += sign * QString(d.digits).insert(d.digits.size() - d.scale, u'.').toDouble();
        bool ok = false;
        const qint64 v = (d.digits + QString(scale - d.scale, u'0')).toLongLong(&ok);
        exact = exact && ok && v < Limit && qAbs(units) < Limit;
        if (exact)
            units += d.negative ? -v : v;
    }
    if (!exact)
        return QString::number(approx, 'g', 15);
    QString text = QString::number(qAbs(units)).rightJustified(scale + 1, u'0');
    if (scale > 0) {
        text.insert(text.size() - scale, u'.');
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return (units < 0 ? QStringLiteral("-") : QString()) + text;
}

} // namespace values
