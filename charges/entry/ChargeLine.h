#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace controls {
class FlexGrid;
}

namespace charges {

// The columns of a charge-entry grid, one ChargeLine per data row.
enum ChargeColumn : int {
    RowNoColumn = 0,
    DeptCodeColumn = 1,
    ItemCodeColumn = 2,
    DescriptionColumn = 3,
    QuantityColumn = 4,
    UnitPriceColumn = 5,
    AmountColumn = 6,
    LocationIDColumn = 7,
    ARCodeColumn = 8,
    ORSectionColumn = 9,
    BasePriceColumn = 10,
    IsPSIOxygenColumn = 11,
    InitialReadingColumn = 12,
    LastReadingColumn = 13,
    TankColumn = 14,
    PackageIDColumn = 15,
    MarkUpColumn = 16,
    MajorOperationColumn = 17,
    DosageIDColumn = 18,
    SecondOperationColumn = 19,
    MealAmountColumn = 20,
    MealRemarksColumn = 21,
    ChargeColumnCount = 22,
};

// One row of a charge-entry grid; every field is the cell's text.
struct ChargeLine
{
    QString RowNo;
    QString DeptCode;
    QString ItemCode;
    QString Description;
    QString Quantity;
    QString UnitPrice;
    QString Amount;
    // Not empty on a medicine or supply line: the stock location it is drawn from.
    QString LocationID;
    QString ARCode;
    // "P" lines take the Stat surcharge.
    QString ORSection;
    QString BasePrice;
    // "1"/"0" on oxygen lines; on a line whose lowered unit price a supervisor approved, that supervisor.
    QString IsPSIOxygen;
    QString InitialReading;
    QString LastReading;
    QString Tank;
    // Not empty on a line copied from an operating-room package.
    QString PackageID;
    QString MarkUp;
    QString MajorOperation;
    QString DosageID;
    QString SecondOperation;
    QString MealAmount;
    QString MealRemarks;

    static ChargeLine fromGrid(const controls::FlexGrid &grid, int row);
    void toGrid(controls::FlexGrid &grid, int row) const;
};

// One item of a package entered in this posting (or of a package line being revoked): the columns of
// the hospital's package items.
struct PackageItemLine
{
    QString RevenueID;
    QString SummaryCode;
    QString ItemID;
    QString Quantity;
    // 0 when the package holds no amount for the item.
    QString Amount;
    QString LocationID;
    QString PackageID;
};

// The leading number of a cell's text (blanks before it allowed), 0 when it starts with none: "12.5 kg"
// is 12.5, "1,000" is 1000, "" and "abc" are 0. The database's procedures read numbers the same way.
double cellNumber(const QString &text);
// The cell's whole text as a number (blanks around it allowed); nothing when it is empty or holds
// anything else: "12.5" is 12.5, "12.5 kg", "1e5" and "" are nothing.
std::optional<double> strictNumber(const QString &text);

} // namespace charges
