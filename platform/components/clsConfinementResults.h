#pragma once

#include "NursingActivityComponent.h"

namespace components {

// Pashtaro.clsConfinementResults: the results of a confinement.
class clsConfinementResults : public NursingActivityComponent
{
    Q_OBJECT

public:
    clsConfinementResults() : NursingActivityComponent(QStringLiteral("Pashtaro.clsConfinementResults")) {}
};

} // namespace components
