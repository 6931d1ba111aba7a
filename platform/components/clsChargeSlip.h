#pragma once

#include "ConnectedComponent.h"

namespace components {

// Frisvane.clsChargeSlip: the list of a patient's charge slips.
class clsChargeSlip : public ConnectedComponent
{
    Q_OBJECT

public:
    clsChargeSlip() : ConnectedComponent(QStringLiteral("Frisvane.clsChargeSlip")) {}
};

} // namespace components
