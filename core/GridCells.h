#pragma once

#include "FlexGrid.h"

#include <QStringList>

namespace core {

// The texts of one column over the grid's data rows (1 to the last; row 0 is the heading).
inline QStringList dataColumnTexts(const controls::FlexGrid &grid, int column)
{
    QStringList texts;
    for (int row = 1; row < grid.Rows(); ++row)
        texts.append(grid.TextMatrix(row, column));
    return texts;
}

} // namespace core
