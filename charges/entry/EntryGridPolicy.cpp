#include "EntryGridPolicy.h"

#include "ChargeEntryGrid.h"
#include "ChargeLine.h"
#include "FlexGrid.h"

namespace charges {

void EntryGridPolicy::setOwnColumnWidths(ChargeEntryGrid &) const
{
}

int EntryGridPolicy::maxLength(int col) const
{
    switch (col) {
    case DeptCodeColumn: return 3;
    case ItemCodeColumn: return 8;
    case DescriptionColumn: return 35;
    default: return 0;
    }
}

QList<int> EntryGridPolicy::editorColumns() const
{
    return {DeptCodeColumn, ItemCodeColumn, QuantityColumn, UnitPriceColumn};
}

bool EntryGridPolicy::locksLine(const ChargeEntryGrid &, int) const
{
    return true;
}

bool EntryGridPolicy::opensOnLine(const ChargeEntryGrid &entry, int row, int col) const
{
    const controls::FlexGrid &grid = entry.grid();
    return !((grid.TextMatrix(row, DeptCodeColumn).isEmpty() && col > DeptCodeColumn)
             || (grid.TextMatrix(row, DescriptionColumn).isEmpty() && col > DescriptionColumn));
}

QString EntryGridPolicy::typingPrompt(int) const
{
    return {};
}

bool EntryGridPolicy::isMoveKey(int key) const
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Up || key == Qt::Key_Down;
}

void EntryGridPolicy::atMoveKey(ChargeEntryGrid &) const
{
}

int EntryGridPolicy::verticalTarget(const ChargeEntryGrid &entry, int, int col, int target) const
{
    const controls::FlexGrid &grid = entry.grid();
    if (target < 1 || target >= grid.Rows())
        return -1;
    if (col == UnitPriceColumn && !entry.IsAllowEditAmount(target) && !entry.IsUnitPriceEditableByDepartment(target))
        return -1;
    return opensOnLine(entry, target, col) ? target : -1;
}

int EntryGridPolicy::lastStepColumn() const
{
    return AmountColumn;
}

int EntryGridPolicy::endKeyBound(const ChargeEntryGrid &entry) const
{
    return entry.grid().Cols() - 3;
}

QString EntryGridPolicy::unlistedDepartmentText() const
{
    return QStringLiteral("Department code does not exist. Please refer to the list of department codes.");
}

QString EntryGridPolicy::lineNumberText(int row, int) const
{
    return QStringLiteral(" ") + QString::number(row);
}

} // namespace charges
