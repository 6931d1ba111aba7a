#include "TranscriptionGridPolicy.h"

#include "FlexGrid.h"
#include "Session.h"

namespace ward_requests {

QString TranscriptionGridPolicy::formatString() const
{
    return QStringLiteral("<# |<Code |<Item Description    |<Dosage |<Quantity|<Amount |<Remarks    |");
}

void TranscriptionGridPolicy::setOwnColumnWidths(charges::ChargeEntryGrid &entry) const
{
    controls::FlexGrid &grid = entry.grid();
    // The engine has already made "#" a third of Dosage's heading width plus 50, which is this grid's
    // rule too; the rest follows from it and from the grid's width.
    const int line = grid.ColWidth(LineColumn);
    const int width = qRound(double(grid.width()) * 1440 / grid.logicalDpiX());
    const int quantity = width / 11;
    grid.setColWidth(RequestQuantityColumn, quantity);
    grid.setColWidth(CodeColumn, line + 500);
    grid.setColWidth(ItemDescriptionColumn, 4 * (line + 500));
    grid.setColWidth(DosageColumn, line + 500);
    grid.setColWidth(RequestAmountColumn, 1);
    grid.setColWidth(RemarksColumn, 2 * quantity + 500);
    grid.setColWidth(GenericColumn, 1);
    grid.setColWidth(RequestUnitPriceColumn, 1);
}

QString TranscriptionGridPolicy::typingPrompt(int col) const
{
    switch (col) {
    case CodeColumn: return QStringLiteral("Type Item Code or first 4 letters of Item Name then Press <Enter>.");
    case DosageColumn: return QStringLiteral("Type Dosage Code or first letters of Dosage Name then Press <Enter>.");
    case RequestQuantityColumn: return QStringLiteral("Type Quantity to request then Press <Enter>.");
    case RemarksColumn: return QStringLiteral("Type Addition Remarks and then Press <Enter>.");
    default: return {};
    }
}

int TranscriptionGridPolicy::maxLength(int col) const
{
    switch (col) {
    case CodeColumn: return 5;
    case ItemDescriptionColumn: return 35;
    case DosageColumn: return 8;
    case RequestQuantityColumn:
    case RequestAmountColumn: return 3;
    case RemarksColumn: return 30;
    default: return 0;
    }
}

bool TranscriptionGridPolicy::isNumericColumn(int col) const
{
    return col == RequestQuantityColumn || col == RequestAmountColumn;
}

RequestEntryGridPolicy::Lengths TranscriptionGridPolicy::lockedColumns() const
{
    const int description = core::session().TranscriptionSkipsDescription ? int(ItemDescriptionColumn) : 0;
    return {LineColumn, description, RequestAmountColumn, 0, 0, 0, 0, 0, 0, 0};
}

QString TranscriptionGridPolicy::loadPrompt() const
{
    return QStringLiteral("Type Item Code or first 4 letters of Item Name then Press <Enter>....");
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
    entry.LockedColumns[1] = ItemDescriptionColumn;
    core::session().TranscriptionSkipsDescription = true;
}

} // namespace ward_requests
