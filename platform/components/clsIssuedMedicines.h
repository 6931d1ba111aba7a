#pragma once

#include "ConnectedComponent.h"

namespace components {

// Grenvolt.clsIssuedMedicines: the list of medicines and supplies issued to a patient.
class clsIssuedMedicines : public ConnectedComponent
{
    Q_OBJECT

public:
    clsIssuedMedicines() : ConnectedComponent(QStringLiteral("Grenvolt.clsIssuedMedicines")) {}
};

} // namespace components
