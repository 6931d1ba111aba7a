/*
 * Upper-cases single key codes and recognises digits, keeping no state between calls.
 */
#include "KeyPress.h"

#include <QChar>

namespace components {

KeyPress::KeyPress() : Component(QStringLiteral("Kriddel.KeyPress")) {}

int KeyPress::AllUppers(int keyCode) const
{
    if (keyCode < 0 || keyCode > 0xFFFF)
        return keyCode;
    // Upper-casing can lengthen text: 97 becomes 65, but 223 becomes "SS" and so stays 223.
    const QString upper = QString(QChar(char16_t(keyCode))).toUpper();
    return upper.size() == 1 ? upper.at(0).unicode() : keyCode;
}

bool KeyPress::IsNumber(int keyCode) const
{
    return keyCode >= '0' && keyCode <= '9';
}

} // namespace components
