/*
 * Copies a charge line between its named text fields and a grid row through one table of member
 * pointers, and reads numbers from cell text.
 */
#include "ChargeLine.h"

#include "FlexGrid.h"
#include "NumberReading.h"

#include <array>

namespace charges {

namespace {

using Field = QString ChargeLine::*;

// The position in the table is the grid column, so index 4 ties Quantity to column 4. A new column
// needs its field at the same place; a missing last entry would leave a null member pointer.
constexpr std::array<Field, ChargeColumnCount> fields{
    &ChargeLine::RowNo,          &ChargeLine::DeptCode,       &ChargeLine::ItemCode,    &ChargeLine::Description,
    &ChargeLine::Quantity,       &ChargeLine::UnitPrice,      &ChargeLine::Amount,      &ChargeLine::LocationID,
    &ChargeLine::ARCode,         &ChargeLine::ORSection,      &ChargeLine::BasePrice,   &ChargeLine::IsPSIOxygen,
    &ChargeLine::InitialReading, &ChargeLine::LastReading,    &ChargeLine::Tank,        &ChargeLine::PackageID,
    &ChargeLine::MarkUp,         &ChargeLine::MajorOperation, &ChargeLine::DosageID,    &ChargeLine::SecondOperation,
    &ChargeLine::MealAmount,     &ChargeLine::MealRemarks,
};

} // namespace

ChargeLine ChargeLine::fromGrid(const controls::FlexGrid &grid, int row)
{
    ChargeLine line;
    for (int col = 0; col < ChargeColumnCount; ++col)
        line.*fields[col] = grid.TextMatrix(row, col);
    return line;
}

void ChargeLine::toGrid(controls::FlexGrid &grid, int row) const
{
    for (int col = 0; col < ChargeColumnCount; ++col)
        grid.setTextMatrix(row, col, this->*fields[col]);
}

double cellNumber(const QString &text)
{
    return db::number::leading(text);
}

// Can answer that there is no number, which the plain double of cellNumber cannot.
std::optional<double> strictNumber(const QString &text)
{
    return db::number::whole(text);
}

} // namespace charges
