#pragma once

#include "ConnectedComponent.h"

namespace components {

// Zentrova.RVS: the relative-value-scale codes.
class RVS : public ConnectedComponent
{
    Q_OBJECT

public:
    RVS() : ConnectedComponent(QStringLiteral("Zentrova.RVS")) {}
};

} // namespace components
