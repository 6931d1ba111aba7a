/*
 * Sets the headings, column widths, editor limits, locks and prompts of the pharmacy request grid.
 * It keeps no state: the session settings and ForceStatOrder are read at each call. Some of the
 * locks are only a starting point, since PharmacyItemEntry changes the list while a line is being
 * entered.
 */
#include "PharmacyRequestGridPolicy.h"

#include "FlexGrid.h"
#include "Session.h"

namespace ward_requests {

QString PharmacyRequestGridPolicy::formatString() const
{
    // STAT is not named here; setOwnColumnWidths() writes that heading.
    return QStringLiteral("<# |<Code |<Item Description    |<Dosage |<Quantity|<Amount |<Remarks    |");
}

void PharmacyRequestGridPolicy::setOwnColumnWidths(charges::ChargeEntryGrid &entry) const
{
    const core::Session &s = core::session();
    // Either setting is enough to hide Amount: it shows only if hiding is off and IsShowAmount is
    // on.
    const bool amountShown = !s.SystemSettings.HideCSPHRequestAmt() && s.HospitalInfo.IsShowAmount;
    // Every width is the request's own: none of the charge grids' stands.
    const std::array<int, RequestColumnCount> widths{0, 800, 4900, 800, 1000, amountShown ? 800 : 0, 2200, 1, 1, 600};
    controls::FlexGrid &grid = entry.grid();
    for (int col = 0; col < RequestColumnCount; ++col)
        grid.setColWidth(col, widths[col]);
    grid.setTextMatrix(0, StatColumn, QStringLiteral("STAT"));
}

QString PharmacyRequestGridPolicy::typingPrompt(int col) const
{
    switch (col) {
    case CodeColumn: return QStringLiteral("Type Item Code or first 4 letters of Item Name then Press <Enter>.");
    case DosageColumn: return QStringLiteral("Type Dosage Code or first letters of Dosage Name then Press <Enter>.");
    case RequestQuantityColumn: return QStringLiteral("Type Quantity to request then Press <Enter>.");
    case RemarksColumn: return QStringLiteral("Type additional remarks and then press <Enter>.");
    case StatColumn:
        return QStringLiteral("Type [Y]-YES if the medicine is STAT and [N]-NO if it is Routine and then Press <Enter>.");
    default: return {};
    }
}

int PharmacyRequestGridPolicy::maxLength(int col) const
{
    // STAT takes one letter.
    return col == StatColumn ? 1 : RequestEntryGridPolicy::maxLength(col);
}

// The 0 in entry 1 leaves Item Description open to typing until EnterCode replaces it, so that
// slot must stay reserved. Entry 5 repeats the unit price while STAT is not forced, which locks
// nothing more.
RequestEntryGridPolicy::Lengths PharmacyRequestGridPolicy::lockedColumns() const
{
    // Entry 1 takes Item Description once a code is entered; entry 5 is set at each movement key.
    return {LineColumn, 0, RequestAmountColumn, GenericColumn, RequestUnitPriceColumn,
            ForceStatOrder ? StatColumn : RequestUnitPriceColumn, 0, 0, 0, 0};
}

QString PharmacyRequestGridPolicy::loadPrompt() const
{
    return QStringLiteral("Type Item Code or first 4 letters of Item Name then Press <Enter>....");
}

} // namespace ward_requests
