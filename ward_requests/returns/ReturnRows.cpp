/*
 * Sizes the columns of the returns grid, decides from the cell texts which rows are empty or ready
 * to post, and moves the editor between cells. Nothing is stored here: each answer is read afresh
 * from the grid, and both cursor moves depend on isLockedReturnColumn() for where typing is
 * allowed.
 */
#include "ReturnRows.h"

#include "FlexGrid.h"
#include "NumberReading.h"

#include <cmath>

namespace ward_requests {

namespace {

double cellNumber(const controls::FlexGrid &grid, int row, int col)
{
    return db::number::leading(grid.TextMatrix(row, col));
}

bool blank(const controls::FlexGrid &grid, int row, int col)
{
    return grid.TextMatrix(row, col).trimmed().isEmpty();
}

} // namespace

std::array<int, ReturnColumnCount> returnColumnWidths(int gridTwips)
{
    const int w = int(std::nearbyint(gridTwips / 16.0));
    std::array<int, ReturnColumnCount> widths{};
    // The code column holds the plain unit while the others are derived from it and gets its extra
    // 400 only afterwards. For 16000 twips the unit is 1000: product 5000, issued 1850, returned
    // 2100, stock 1500, code 1400, reason 5700; columns 8 to 11 stay 0.
    widths[ReturnCodeColumn] = w;
    widths[ProductColumn] = 5 * widths[ReturnCodeColumn];
    widths[IssuedColumn] = 2 * widths[ReturnCodeColumn] - 150;
    widths[SlipColumn] = widths[IssuedColumn];
    widths[ReturnedColumn] = 2 * widths[ReturnCodeColumn] + 100;
    widths[StockColumn] = widths[ReturnedColumn] - 600;
    widths[ReturnAmountColumn] = 2 * widths[ReturnCodeColumn];
    widths[ReturnCodeColumn] = w + 400;
    widths[ReasonColumn] = 2 * widths[IssuedColumn] + 2000;
    return widths;
}

bool isLockedReturnColumn(int col)
{
    return col != ReturnCodeColumn && col != ReturnedColumn && col != ReasonColumn;
}

bool IsReturnRowEmpty(const controls::FlexGrid &grid, int row)
{
    for (int col = ReturnCodeColumn; col < ReturnColumnCount; ++col)
        if (!blank(grid, row, col))
            return false;
    return true;
}

bool IsReturnRowComplete(const controls::FlexGrid &grid, int row)
{
    const double returned = cellNumber(grid, row, ReturnedColumn);
    const double amount = cellNumber(grid, row, ReturnAmountColumn);
    // A quantity left in its cell by scrolling was never checked: it counts only once accepted.
    return returned > 0 && amount > 0 && !blank(grid, row, ReturnCodeColumn) && !blank(grid, row, SlipColumn)
           && returned <= cellNumber(grid, row, IssuedColumn)
           && std::abs(amount - returned * cellNumber(grid, row, UnitAmountColumn)) < 0.005;
}

bool anyReturnRowComplete(const controls::FlexGrid &grid)
{
    for (int row = 1; row < grid.Rows(); ++row)
        if (IsReturnRowComplete(grid, row))
            return true;
    return false;
}

double returnTotal(const controls::FlexGrid &grid)
{
    double total = 0;
    for (int row = 1; row < grid.Rows(); ++row)
        total += cellNumber(grid, row, ReturnAmountColumn);
    return total;
}

ReturnCell advanceFrom(ReturnCell cell)
{
    // From the quantity column or beyond, the next stop is the following row's code, so the reason
    // column is passed over; row 30 stays on row 30.
    if (cell.col >= ReturnedColumn)
        return {qMin(cell.row + 1, LastReturnRow), ReturnCodeColumn};
    for (int col = cell.col + 1; col <= ReturnedColumn; ++col)
        if (!isLockedReturnColumn(col))
            return {cell.row, col};
    return cell;
}

ReturnCell backFrom(ReturnCell cell)
{
    for (int col = cell.col - 1; col >= 0; --col)
        if (!isLockedReturnColumn(col))
            return {cell.row, col};
    return cell;
}

} // namespace ward_requests
