#pragma once

#include <QString>
#include <array>

namespace controls {
class FlexGrid;
}

namespace ward_requests {

// The columns of the returns screen's entry grid.
enum ReturnColumn : int {
    SlipColumn = 0,
    ReturnCodeColumn = 1,
    ProductColumn = 2,
    IssuedColumn = 3,
    ReturnedColumn = 4,
    StockColumn = 5,
    ReturnAmountColumn = 6,
    ReasonColumn = 7,
    SellingPriceColumn = 8,
    UnitAmountColumn = 10,
    ReturnColumnCount = 12,
};
// Rows 1 to 30 hold the returned items.
constexpr int ReturnRowCount = 31;
constexpr int LastReturnRow = ReturnRowCount - 1;

// The widths in twips of the twelve columns for a grid `gridTwips` wide.
std::array<int, ReturnColumnCount> returnColumnWidths(int gridTwips);

bool isLockedReturnColumn(int col);
// Columns 1 to 11 are blank; the charge slip does not count.
bool IsReturnRowEmpty(const controls::FlexGrid &grid, int row);
// The row may be posted: a quantity returned above 0 and not above the quantity issued, an amount
// above 0 that is that quantity times the unit amount charged, and its code and charge slip.
bool IsReturnRowComplete(const controls::FlexGrid &grid, int row);
bool anyReturnRowComplete(const controls::FlexGrid &grid);
// The sum of the Amount column, as the header shows it.
double returnTotal(const controls::FlexGrid &grid);

// Where the editor's End (and an accepted pick) and Home go from a cell.
struct ReturnCell
{
    int row = 1;
    int col = ReturnCodeColumn;
    bool operator==(const ReturnCell &) const = default;
};
ReturnCell advanceFrom(ReturnCell cell);
ReturnCell backFrom(ReturnCell cell);

} // namespace ward_requests
