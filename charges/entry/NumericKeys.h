#pragma once

#include <QKeyEvent>

namespace charges {

// True for a typed character that a box of digits, the decimal point and the slash drops; Backspace
// and the keys that type nothing pass.
inline bool isDroppedFromNumberBox(const QKeyEvent &key)
{
    const QString text = key.text();
    if (key.key() == Qt::Key_Backspace || text.isEmpty() || text.at(0) < u' ')
        return false;
    const QChar c = text.at(0);
    return c < u'.' || c > u'9';
}

} // namespace charges
