/*
 * Ties each grid column to its field through one table of member pointers, so indexing, writing
 * and reading share a single order. writeTo and readFrom go through operator[], and a line written
 * to a row reads back by the same columns.
 */
#include "OrderLine.h"

#include "FlexGrid.h"

#include <stdexcept>

namespace orders {

namespace {

// The fields in column order, from column 1.
constexpr QString OrderLine::*fields[] = {
    &OrderLine::Dept,         &OrderLine::Code,     &OrderLine::Description,      &OrderLine::Qty,
    &OrderLine::Amount,       &OrderLine::Section,  &OrderLine::Stat,             &OrderLine::Remarks,
    &OrderLine::SourceList,   &OrderLine::ItemText, &OrderLine::ItemIndex,        &OrderLine::Specimen,
    &OrderLine::Transplant,   &OrderLine::Dialysis, &OrderLine::AMPickUp,         &OrderLine::Portable,
    &OrderLine::Reason,       &OrderLine::RequestingDoctor, &OrderLine::OnCall,   &OrderLine::ToInclude,
};
// Column 0 has no field, hence 20 fields for 21 columns. This checks the number only: a new field
// must also stand at its column's place in the table.
static_assert(std::size(fields) == OrderColumnCount - 1);

QString OrderLine::*field(int column)
{
    if (column < DeptColumn || column >= OrderColumnCount)
        throw std::out_of_range("An order line has no column " + std::to_string(column) + ".");
    // The table starts at DEPT, so column 1 is entry 0 and QTY, column 4, is entry 3.
    return fields[column - DeptColumn];
}

} // namespace

QString &OrderLine::operator[](int column)
{
    return this->*field(column);
}

const QString &OrderLine::operator[](int column) const
{
    return this->*field(column);
}

void OrderLine::writeTo(controls::FlexGrid &grid, int row) const
{
    for (int column = DeptColumn; column < OrderColumnCount; ++column)
        grid.setTextMatrix(row, column, (*this)[column]);
}

OrderLine OrderLine::readFrom(const controls::FlexGrid &grid, int row)
{
    OrderLine line;
    for (int column = DeptColumn; column < OrderColumnCount; ++column)
        line[column] = grid.TextMatrix(row, column);
    return line;
}

} // namespace orders
