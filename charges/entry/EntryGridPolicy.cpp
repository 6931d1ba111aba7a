/*
 * Holds the default answers that a charge grid's policy gives, and the different movement rules of
 * the request grids. The defaults read the grid's cells and change nothing; a screen's policy
 * overrides those that do not suit it. Moving up or down relies on the same test that decides
 * whether the editor may open on a line, so an override of that test changes both.
 */
#include "EntryGridPolicy.h"

#include "ChargeEntryGrid.h"
#include "ChargeLine.h"
#include "FlexGrid.h"

#include <algorithm>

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

// A line is filled from left to right. With no department only columns 0 and 1 open; with a
// department but no description, columns up to 3 open and Quantity (4) is refused. The cells are
// not trimmed, so a cell of blanks counts as filled.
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
    // Either permission is enough to enter the unit price; the move is refused only when both are
    // missing on the target line.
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
    // A grid of 11 columns gives 8.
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

bool RequestGridMoves::isMoveKey(int key) const
{
    switch (key) {
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right: return true;
    default: return false;
    }
}

// Neither the cells nor the price permissions of the target are tested, and -1 is never returned.
// In a grid of 4 rows, target 0 becomes 1 and target 4 becomes 3. The grid must hold at least one
// line under its heading, since the lower bound may not exceed the upper.
int RequestGridMoves::verticalTarget(const ChargeEntryGrid &entry, int, int, int target) const
{
    // At the first or last line the key stays on it and the editor takes the cell's text again.
    return std::clamp(target, 1, entry.grid().Rows() - 1);
}

// Uses the counter instead of the row, and without the leading blank of the charge grids.
QString RequestGridMoves::lineNumberText(int, int counter) const
{
    return QString::number(counter);
}

} // namespace charges
