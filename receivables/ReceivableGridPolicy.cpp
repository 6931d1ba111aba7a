#include "ReceivableGridPolicy.h"

#include "ChargeEntryGrid.h"
#include "Session.h"
#include "frmRecievable.h"

namespace receivables {

using namespace charges;

ReceivableGridPolicy::ReceivableGridPolicy(const frmRecievable &screen)
    : m_screen(screen)
{
}

QString ReceivableGridPolicy::prompt(int col) const
{
    switch (col) {
    case DeptCodeColumn: return QStringLiteral("Type the Department Code.(See Department Codes for the list)");
    case ItemCodeColumn: return QStringLiteral("Type the Service Code or First letters of Service Name then Press the <Enter> Key.");
    case QuantityColumn: return QStringLiteral("Type quantity to charge.");
    case AmountColumn: return QStringLiteral("Type the total amount to charge.");
    default: return {};
    }
}

int ReceivableGridPolicy::maxLength(int col) const
{
    return EntryGridPolicy::maxLength(col);
}

bool ReceivableGridPolicy::isNumericColumn(int col) const
{
    return col == QuantityColumn || col == AmountColumn;
}

bool ReceivableGridPolicy::opensEditor(const ChargeEntryGrid &) const
{
    return m_screen.hasPatient() && !m_screen.isEntryRefused();
}

bool ReceivableGridPolicy::allowsEditAmount(const ChargeEntryGrid &, int) const
{
    return core::session().HospitalInfo.IsAllowEditAmount;
}

bool ReceivableGridPolicy::isRowComplete(const ChargeEntryGrid &entry, int row) const
{
    return chargeLineComplete(entry, row, false);
}

bool ReceivableGridPolicy::endsLine(const ChargeEntryGrid &, int, int col) const
{
    const core::HospitalInfoRecord &hospital = core::session().HospitalInfo;
    return col == (hospital.IsShowAmount && hospital.IsAllowEditAmount ? AmountColumn : QuantityColumn);
}

} // namespace receivables
