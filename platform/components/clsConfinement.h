#pragma once

#include "NursingActivityComponent.h"

namespace components {

// Pashtaro.clsConfinement: a patient's confinements.
class clsConfinement : public NursingActivityComponent
{
    Q_OBJECT

public:
    clsConfinement() : NursingActivityComponent(QStringLiteral("Pashtaro.clsConfinement")) {}
};

} // namespace components
