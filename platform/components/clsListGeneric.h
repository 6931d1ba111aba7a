#pragma once

#include "Component.h"

namespace components {

// Olbrethan.clsListGeneric: the pick list of generic medicines, for hospitals that request by generic.
class clsListGeneric : public Component
{
    Q_OBJECT

public:
    clsListGeneric();

    bool InitConnection(const QString &connectionString) { return attach(connectionString); }
    // Lets the user pick a generic, starting from the typed text; the flag is accepted for callers of the
    // drug list and changes nothing here. The picked generic's code, or empty text.
    QString ShowList(const QString &text, bool flag = false);
};

} // namespace components
