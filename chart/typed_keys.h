#pragma once

#include <QKeyEvent>

namespace chart {

// True for a key that types a character into a field; false for Tab, Backspace, Enter, the arrows and
// the Ctrl shortcuts (Ctrl+A, Ctrl+C, ...), which a field's character filter lets through untouched.
inline bool isTypedCharacter(const QKeyEvent &key)
{
    const QString text = key.text();
    return !text.isEmpty() && text.front().isPrint() && !(key.modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
}

} // namespace chart
