#pragma once

#include "Component.h"

namespace components {

// Brendax.clsOpenConnection: hands the statement-of-account component the station's connection. It takes
// the connection itself, so no password ever travels to it.
class clsOpenConnection : public Component
{
    Q_OBJECT

public:
    clsOpenConnection() : Component(QStringLiteral("Brendax.clsOpenConnection")) {}

    // True once the statement of account works on `connection`; false when it cannot.
    virtual bool EstablishedConnection(db::Connection &connection);
};

} // namespace components
