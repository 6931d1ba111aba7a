#pragma once

#include <QString>

namespace components {

class Component;

// The drug component's slip counters: the number the next credit memo or adjustment slip takes. The
// counters live in the database, so every workstation draws from the same ones.
class clsDrugChargeslip
{
public:
    explicit clsDrugChargeslip(const Component &owner) : m_owner(owner) {}

    QString CurrentCreditMemo() const;
    QString CurrentAdjustmentSlip() const;
    void UpdateCreditMemo();
    void UpdateAdjustmentSlip();

private:
    const Component &m_owner;
};

} // namespace components
