#pragma once

#include "NursingActivityComponent.h"

namespace components {

// Pashtaro.clsRequest: the nursing-activity requests of an admission.
class clsRequest : public NursingActivityComponent
{
    Q_OBJECT

public:
    clsRequest() : NursingActivityComponent(QStringLiteral("Pashtaro.clsRequest")) {}
};

} // namespace components
