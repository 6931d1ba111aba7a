#pragma once

#include "Component.h"
#include "clsDrugItem.h"

namespace components {

// Tessavar.clsDrug: the drug and supply catalogue with its stock, reached through Drug().
class clsDrug : public Component
{
    Q_OBJECT

public:
    clsDrug();

    // Works on the signed-in connection that the connection string names; false when it names none.
    bool InitConnect(const QString &connectionString) { return attach(connectionString); }
    clsDrugItem &Drug() { return m_drug; }

private:
    clsDrugItem m_drug;
};

} // namespace components
