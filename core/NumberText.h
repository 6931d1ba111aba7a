#pragma once

#include <QString>

namespace core {

// A number written plainly: a point for decimals and only the decimals it has, no grouping, a minus
// sign when negative ("1500", "1500.5", "-250").
inline QString PlainNumber(double value)
{
    return QString::number(value, 'g', 15);
}

} // namespace core
