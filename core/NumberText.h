#pragma once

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

} // namespace core
