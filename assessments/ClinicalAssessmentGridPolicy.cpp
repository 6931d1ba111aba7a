/*
 * Decides which columns of the clinical entry grid are locked, when a row is complete and where
 * typing on it ends. Department "MD" is the case that runs through it: isDoctorLine opens the unit
 * price for such a row, and the last column to type moves with it. The department is read from the
 * grid at each call, so the answers follow a change of it.
 */
#include "ClinicalAssessmentGridPolicy.h"

#include "ChargeEntryGrid.h"
#include "FlexGrid.h"
#include "Session.h"

namespace assessments {

using namespace charges;

namespace {

bool isDoctorLine(const ChargeEntryGrid &entry, int row)
{
    return entry.grid().TextMatrix(row, DeptCodeColumn).trimmed() == u"MD";
}

} // namespace

QString typePrompt(int col)
{
    switch (col) {
    case DeptCodeColumn: return QStringLiteral("Type the Department Code.(See Department Codes for the list)");
    case ItemCodeColumn:
        return QStringLiteral("Type the Service Code or First letters of Service Name then Press the <Enter> Key.");
    case QuantityColumn: return QStringLiteral("Type quantity to charge.");
    case AmountColumn: return QStringLiteral("Type the total amount to charge.");
    default: return {};
    }
}

int ClinicalAssessmentGridPolicy::columnCount() const
{
    return ClinicalAssessmentColumnCount;
}

QString ClinicalAssessmentGridPolicy::prompt(int col) const
{
    return typePrompt(col);
}

bool ClinicalAssessmentGridPolicy::isNumericColumn(int col) const
{
    return col == QuantityColumn || col == UnitPriceColumn;
}

// Clears the slots first, then fills 1 to 3; a 0 in slot 3 keeps the unit price out of the locked
// columns.
bool ClinicalAssessmentGridPolicy::refillLockedColumns(ChargeEntryGrid &entry, int row) const
{
    entry.LockedColumns.fill(0);
    entry.LockedColumns[1] = DescriptionColumn;
    entry.LockedColumns[2] = AmountColumn;
    entry.LockedColumns[3] = opensUnitPrice(entry, row) || allowsEditAmount(entry, row) ? 0 : UnitPriceColumn;
    return true;
}

bool ClinicalAssessmentGridPolicy::opensUnitPrice(const ChargeEntryGrid &entry, int row) const
{
    return isDoctorLine(entry, row);
}

// Only emptiness is tested, so a cell holding "0" passes.
bool ClinicalAssessmentGridPolicy::isRowComplete(const ChargeEntryGrid &entry, int row) const
{
    const controls::FlexGrid &grid = entry.grid();
    for (int col : {DeptCodeColumn, ItemCodeColumn, QuantityColumn, UnitPriceColumn, AmountColumn})
        if (grid.TextMatrix(row, col).isEmpty())
            return false;
    return true;
}

// A plain line ends at the quantity; on a doctor's line, or where amounts may be edited, the price
// is still to be typed, so ending at the quantity would skip it.
bool ClinicalAssessmentGridPolicy::endsLine(const ChargeEntryGrid &entry, int row, int col) const
{
    const bool priceTyped = isDoctorLine(entry, row) || core::session().HospitalInfo.IsAllowEditAmount;
    return col == (priceTyped ? UnitPriceColumn : QuantityColumn);
}

} // namespace assessments
