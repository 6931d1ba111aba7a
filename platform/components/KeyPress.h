#pragma once

#include "Component.h"

namespace components {

// Kriddel.KeyPress: the key filter of the entry fields. Key codes are the characters' codes.
class KeyPress : public Component
{
    Q_OBJECT

public:
    KeyPress();

    // The key upper-cased; any key without a single upper-case form comes back unchanged.
    int AllUppers(int keyCode) const;
    // True for the digits 0 to 9, which the name fields drop.
    bool IsNumber(int keyCode) const;
};

} // namespace components
