#pragma once

#include "Component.h"

namespace components {

// A component that start-up hands the signed-in connection by its connection string.
class ConnectedComponent : public Component
{
    Q_OBJECT

public:
    using Component::Component;

    // Works on the signed-in connection that the connection string names; false when it names none.
    bool InitConnection(const QString &connectionString) { return attach(connectionString); }
};

} // namespace components
