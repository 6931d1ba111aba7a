/*
 * Lays out the four columns of the user list and fills them from a result set, keeping the
 * headings set beforehand.
 */
#include "user_grid.h"

#include "FlexGrid.h"
#include "ResultSet.h"

namespace core {

bool fillUserGrid(controls::FlexGrid &grid, db::ResultSet &users)
{
    grid.setFormatString(QStringLiteral(" | Employee Code | Employee Name | Position "));
    const int widths[] = {80, 1200, 3000, 1900};
    for (int col = 0; col < 4; ++col)
        grid.setColWidth(col, widths[col]);
    const bool found = users.rowCount() > 0;
    if (found)
        grid.fill(users, 1, controls::FlexGrid::Headings::Keep);
    // Widening follows the fill so that it can take the users' texts into account; column 0 keeps
    // its width of 80.
    for (int col = 1; col < 4; ++col)
        grid.widenColToContents(col);
    return found;
}

} // namespace core
