#pragma once

#include "ChargeEntryGrid.h"
#include "NumberText.h"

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

// A line of the department for the item, described "Item " + item, at the price as its base price;
// its amount is quantity times price when both are numbers.
inline charges::ChargeLine pricedLine(const QString &dept, const QString &item, const QString &quantity, const QString &price)
{
    charges::ChargeLine line;
    line.DeptCode = dept;
    line.ItemCode = item;
    line.Description = QStringLiteral("Item ") + item;
    line.Quantity = quantity;
    line.UnitPrice = price;
    line.BasePrice = price;
    if (!quantity.isEmpty() && charges::strictNumber(price))
        line.Amount = core::PlainNumber(charges::cellNumber(quantity) * charges::cellNumber(price));
    return line;
}
