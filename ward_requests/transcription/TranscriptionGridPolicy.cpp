/*
 * Adapts the pharmacy request grid to transcription notes: column widths, prompts, the columns
 * passed over, those the editor opens on, and where a line ends. Whether Item Description is
 * passed over depends on a session flag, which skipDescription sets and lockedColumns reads back.
 */
#include "TranscriptionGridPolicy.h"

#include "FlexGrid.h"
#include "Session.h"

namespace ward_requests {

void TranscriptionGridPolicy::setOwnColumnWidths(charges::ChargeEntryGrid &entry) const
{
    controls::FlexGrid &grid = entry.grid();
    // The engine has already made "#" a third of Dosage's heading width plus 50, which is this grid's
    // rule too; the rest follows from it and from the grid's width.
    const int line = grid.ColWidth(LineColumn);
    // Pixels become twips, 1440 to the inch. At 96 dpi a grid 960 pixels wide gives 14400, and a
    // quantity column of 14400 / 11 = 1309.
    const int width = qRound(double(grid.width()) * 1440 / grid.logicalDpiX());
    const int quantity = width / 11;
    grid.setColWidth(RequestQuantityColumn, quantity);
    grid.setColWidth(CodeColumn, line + 500);
    grid.setColWidth(ItemDescriptionColumn, 4 * (line + 500));
    grid.setColWidth(DosageColumn, line + 500);
    // A width of 1 hides the column but keeps its cells, which the item entry still fills.
    grid.setColWidth(RequestAmountColumn, 1);
    grid.setColWidth(RemarksColumn, 2 * quantity + 500);
    grid.setColWidth(GenericColumn, 1);
    grid.setColWidth(RequestUnitPriceColumn, 1);
}

QString TranscriptionGridPolicy::typingPrompt(int col) const
{
    switch (col) {
    case RemarksColumn: return QStringLiteral("Type Addition Remarks and then Press <Enter>.");
    case StatColumn: return {};
    default: return PharmacyRequestGridPolicy::typingPrompt(col);
    }
}

RequestEntryGridPolicy::Lengths TranscriptionGridPolicy::lockedColumns() const
{
    const int description = core::session().TranscriptionSkipsDescription ? int(ItemDescriptionColumn) : 0;
    return {LineColumn, description, RequestAmountColumn, 0, 0, 0, 0, 0, 0, 0};
}

QList<int> TranscriptionGridPolicy::editorColumns() const
{
    return {CodeColumn, ItemDescriptionColumn, DosageColumn, RequestQuantityColumn, RequestAmountColumn, RemarksColumn};
}

bool TranscriptionGridPolicy::endsLine(const charges::ChargeEntryGrid &, int, int col) const
{
    return col == RemarksColumn;
}

void TranscriptionGridPolicy::skipDescription(charges::ChargeEntryGrid &entry)
{
    // Slot 1 is the place lockedColumns gives the description. Setting it changes the grid already
    // open; the session flag covers grids opened later.
    entry.LockedColumns[1] = ItemDescriptionColumn;
    core::session().TranscriptionSkipsDescription = true;
}

} // namespace ward_requests
