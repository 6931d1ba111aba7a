#pragma once

#include "ChargeEntryGrid.h"

#include <initializer_list>

// Makes rows 1 to n of the entry grid these lines, numbered, and the row after them the blank last one.
inline void fillEntryLines(charges::ChargeEntryGrid &entry, std::initializer_list<charges::ChargeLine> given)
{
    controls::FlexGrid &grid = entry.grid();
    grid.setRows(int(given.size()) + 2);
    int row = 1;
    for (charges::ChargeLine line : given) {
        line.RowNo = QStringLiteral(" %1").arg(row);
        entry.setLine(row++, line);
    }
    grid.setTextMatrix(row, 0, QStringLiteral(" %1").arg(row));
}
