/*
 * Sets the texts, column widths, locks and completeness test of the central-supply request grid.
 * The methods share no state of their own: they read the session settings and ForceStatOrder when
 * called, so a changed setting shows at the next call. Column positions come from this grid's own
 * constants, because its unit price and STAT stand at 7 and 8.
 */
#include "CentralSupplyRequestGridPolicy.h"

#include "FlexGrid.h"
#include "Session.h"

namespace ward_requests {

QString CentralSupplyRequestGridPolicy::formatString() const
{
    return QStringLiteral("<# |<Code |<Item Description    |<Dosage |<Quantity|<Amount |<Remarks ");
}

void CentralSupplyRequestGridPolicy::setOwnColumnWidths(charges::ChargeEntryGrid &entry) const
{
    const core::Session &s = core::session();
    const bool amountShown = !s.SystemSettings.HideCSPHRequestAmt() && s.HospitalInfo.IsShowAmount;
    // One width for each column from 0 to 8, in column order. The 0 at index 3 hides Dosage, which
    // supplies do not use here.
    const std::array<int, SupplyStatColumn + 1> widths{0, 800, 4900, 0, 1000, amountShown ? 800 : 0, 2200, 1, 600};
    controls::FlexGrid &grid = entry.grid();
    for (int col = 0; col <= SupplyStatColumn; ++col)
        grid.setColWidth(col, widths[col]);
    // formatString() ends at Remarks, so the STAT heading has to be written separately.
    grid.setTextMatrix(0, SupplyStatColumn, QStringLiteral("STAT"));
}

QString CentralSupplyRequestGridPolicy::typingPrompt(int col) const
{
    switch (col) {
    case CodeColumn: return loadPrompt();
    case RequestQuantityColumn: return QStringLiteral("Type Quantity to request then Press <Enter>.");
    case RemarksColumn: return QStringLiteral("Type Addition Remarks and then Press <Enter>.");
    case SupplyStatColumn:
        return QStringLiteral("Type [Y]-YES if the medicine is STAT and [N]-NO if it is Routine and then Press <Enter>.");
    default: return {};
    }
}

// While STAT is not forced, entry 5 repeats the unit price, which is locked anyway, so the slot
// locks nothing more.
RequestEntryGridPolicy::Lengths CentralSupplyRequestGridPolicy::lockedColumns() const
{
    // Entry 5 is set again at each movement key.
    return {LineColumn, ItemDescriptionColumn, DosageColumn, RequestAmountColumn, UnitPriceColumn,
            ForceStatOrder ? SupplyStatColumn : UnitPriceColumn, 0, 0, 0, 0};
}

QString CentralSupplyRequestGridPolicy::loadPrompt() const
{
    return QStringLiteral("Type Item Code or first four letters of Item Name then Press <Enter>.");
}

// Only an empty cell makes the line incomplete: an amount of "0" counts as filled.
bool CentralSupplyRequestGridPolicy::isRowComplete(const charges::ChargeEntryGrid &entry, int row) const
{
    const controls::FlexGrid &grid = entry.grid();
    for (int col : {RequestAmountColumn, RequestQuantityColumn, CodeColumn})
        if (grid.TextMatrix(row, col).isEmpty())
            return false;
    return true;
}

} // namespace ward_requests
