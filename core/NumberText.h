#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

namespace core {

// A number written plainly: a point for decimals and only the decimals it has, no grouping, a minus
// sign when negative ("1500", "1500.5", "-250").
inline QString PlainNumber(double value)
{
    return QString::number(value, 'g', 15);
}

// A number in a display pattern such as "####.##", "###0.00" or "###,###,##0.00": "#" is a digit shown
// only when significant, "0" one always shown, "," groups the thousands and the point always shows, so
// 0 in "####.##" is a lone point and 12 is "12.". Rounded half away from zero to the pattern's decimals.
QString PatternNumber(double value, QStringView pattern);

// A typed or stored number text in a display pattern (PatternNumber); grouping in the text is read over,
// and text that is no number comes back unchanged: with "#,###" "1500" is "1,500" and "0" the empty text.
inline QString FormatNumber(const QString &text, QStringView pattern)
{
    QString plain = text.trimmed();
    plain.remove(u',');
    bool ok = false;
    const double value = QLocale::c().toDouble(plain, &ok);
    return ok && !plain.isEmpty() ? PatternNumber(value, pattern) : text;
}

} // namespace core
