/*
 * Reads or draws the credit-memo and adjustment-slip counters on the owner's connection and gives
 * the numbers as text.
 */
#include "clsDrugChargeslip.h"

#include "Component.h"
#include "drug_queries.h"

namespace components {

QString clsDrugChargeslip::CurrentCreditMemo() const
{
    // Reading reserves nothing: another workstation may draw this number before the caller acts on
    // it.
    return QString::number(counterValue(m_owner.connection(), QStringLiteral("CreditMemo")));
}

QString clsDrugChargeslip::CurrentAdjustmentSlip() const
{
    return QString::number(counterValue(m_owner.connection(), QStringLiteral("AdjustmentSlip")));
}

QString clsDrugChargeslip::UpdateCreditMemo()
{
    return QString::number(drawCounterValue(m_owner.connection(), QStringLiteral("CreditMemo")));
}

QString clsDrugChargeslip::UpdateAdjustmentSlip()
{
    return QString::number(drawCounterValue(m_owner.connection(), QStringLiteral("AdjustmentSlip")));
}

} // namespace components
