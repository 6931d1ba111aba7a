#pragma once

#include "ConnectedComponent.h"

namespace components {

// Lumetra.Patient: the patient records of the wards' supply requests.
class Patient : public ConnectedComponent
{
    Q_OBJECT

public:
    Patient() : ConnectedComponent(QStringLiteral("Lumetra.Patient")) {}

    bool InitConnect(const QString &connectionString) { return InitConnection(connectionString); }
};

} // namespace components
