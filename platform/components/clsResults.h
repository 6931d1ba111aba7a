#pragma once

#include "NursingActivityComponent.h"

namespace components {

// Pashtaro.clsResults: the results of the nursing-activity requests.
class clsResults : public NursingActivityComponent
{
    Q_OBJECT

public:
    clsResults() : NursingActivityComponent(QStringLiteral("Pashtaro.clsResults")) {}
};

} // namespace components
