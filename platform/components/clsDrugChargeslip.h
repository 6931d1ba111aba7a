#pragma once

#include <QString>

namespace components {

class Component;

// The drug component's slip counters: the number the next credit memo or adjustment slip takes. The
// counters live in the database, so every workstation draws from the same ones; Current* only shows
// the number, Update* draws it.
class clsDrugChargeslip
{
public:
    explicit clsDrugChargeslip(const Component &owner) : m_owner(owner) {}

    QString CurrentCreditMemo() const;
    QString CurrentAdjustmentSlip() const;
    // Moves the counter past the number it stands on and hands back that number: the one a caller
    // may use, which no other workstation draws too.
    QString UpdateCreditMemo();
    QString UpdateAdjustmentSlip();

private:
    const Component &m_owner;
};

} // namespace components
