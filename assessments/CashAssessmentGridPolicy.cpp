/*
 * Decides for the cash grid which cells the user may enter, when a line is complete and after
 * which column the entry leaves it. The answers hang together through the unit price: whether it
 * is open sets both the locked columns and the last column of the line. They depend on the row's
 * department and on the session's settings, so they are worked out anew for each row.
 */
#include "CashAssessmentGridPolicy.h"

#include "ChargeEntryGrid.h"
#include "ChargeLookups.h"
#include "FlexGrid.h"
#include "PostChargesGridPolicy.h"
#include "Session.h"

namespace assessments {

using namespace charges;

int CashAssessmentGridPolicy::columnCount() const
{
    return CashAssessmentColumnCount;
}

QString CashAssessmentGridPolicy::prompt(int col) const
{
    return enterPrompt(col);
}

bool CashAssessmentGridPolicy::isNumericColumn(int col) const
{
    return col == QuantityColumn || col == UnitPriceColumn;
}

bool CashAssessmentGridPolicy::refillLockedColumns(ChargeEntryGrid &entry, int row) const
{
    entry.LockedColumns[1] = DescriptionColumn;
    entry.LockedColumns[2] = AmountColumn;
    // A 0 in the third slot leaves the unit price open; otherwise its column number locks it.
    entry.LockedColumns[3] = opensUnitPrice(entry, row) || allowsEditAmount(entry, row) ? 0 : UnitPriceColumn;
    return true;
}

bool CashAssessmentGridPolicy::opensUnitPrice(const ChargeEntryGrid &entry, int row) const
{
    return unitPriceOpenByDepartment(entry, row);
}

bool CashAssessmentGridPolicy::isRowComplete(const ChargeEntryGrid &entry, int row) const
{
    if (!holdsLineCells(entry, row))
        return false;
    // This exemption must come before the amount test, which would refuse the procedure's zero
    // amount.
    if (core::session().HospitalInfo.IsAllowZeroAmountForORProcedures
        && core::IsORProcedureItem(entry.grid().TextMatrix(row, ItemCodeColumn).trimmed()))
        return true;
    return holdsShownAmount(entry, row);
}

bool CashAssessmentGridPolicy::endsLine(const ChargeEntryGrid &entry, int row, int col) const
{
    const core::HospitalInfoRecord &hospital = core::session().HospitalInfo;
    if (!hospital.IsShowAmount)
        return col == QuantityColumn;
    if (hospital.IsAllowEditAmount)
        return col == UnitPriceColumn;
    // With amounts shown but not editable, an ordinary line ends at the quantity because its price
    // is locked, while a line with an open price goes on to the unit price and ends there.
    return col == UnitPriceColumn || (col == QuantityColumn && !opensUnitPrice(entry, row));
}

} // namespace assessments
