#include "ChargeLine.h"

#include "FlexGrid.h"

#include <array>
#include <cmath>

namespace charges {

namespace {

using Field = QString ChargeLine::*;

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
    int i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    const int start = i;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+'))
        ++i;
    bool digits = false;
    while (i < text.size() && text.at(i).isDigit() && text.at(i).unicode() < 128) {
        ++i;
        digits = true;
    }
    if (i < text.size() && text.at(i) == u'.') {
        ++i;
        while (i < text.size() && text.at(i).isDigit() && text.at(i).unicode() < 128) {
            ++i;
            digits = true;
        }
    }
    if (!digits)
        return 0;
    return text.mid(start, i - start).toDouble();
}

std::optional<double> strictNumber(const QString &text)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace charges
