#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>
#include <cmath>

namespace core {

// A number written plainly: a point for decimals and only the decimals it has, no grouping, a minus
// sign when negative ("1500", "1500.5", "-250").
inline QString PlainNumber(double value)
{
    return QString::number(value, 'g', 15);
}

// A number text laid out by a pattern of "#", "0", "," and ".", as the hospital's screens write
// amounts: "," groups thousands, the digits after "." give the decimals (rounded half away from zero),
// and a "0" shows a digit that "#" leaves out. Grouping in the text is read over. Text that is no
// number comes back unchanged; with "#,###" a zero gives the empty text ("1500" "1,500", "0" "").
inline QString FormatNumber(const QString &text, QStringView pattern)
{
    QString plain = text.trimmed();
    plain.remove(u',');
    bool ok = false;
    const double value = QLocale::c().toDouble(plain, &ok);
    if (!ok || plain.isEmpty())
        return text;
    const qsizetype point = pattern.indexOf(u'.');
    const QStringView whole = point < 0 ? pattern : pattern.left(point);
    const QStringView fraction = point < 0 ? QStringView() : pattern.mid(point + 1);
    const int decimals = int(fraction.count(u'#') + fraction.count(u'0'));
    const int leastDecimals = int(fraction.count(u'0'));
    const int leastDigits = int(whole.count(u'0'));
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(std::fabs(value) * scale) / scale;
    QString digits = QString::number(rounded, 'f', decimals);
    QString integer = digits.section(u'.', 0, 0);
    QString decimal = digits.section(u'.', 1);
    while (decimal.size() > leastDecimals && decimal.endsWith(u'0'))
        decimal.chop(1);
    if (integer == u"0" && leastDigits == 0)
        integer.clear();
    while (integer.size() < leastDigits)
        integer.prepend(u'0');
    if (whole.contains(u','))
        for (qsizetype i = integer.size() - 3; i > 0; i -= 3)
            integer.insert(i, u',');
    QString out = decimal.isEmpty() ? integer : integer + u'.' + decimal;
    if (value < 0 && rounded != 0)
        out.prepend(u'-');
    return out;
}

} // namespace core
