#pragma once

#include <QString>
#include <optional>

namespace db {
class Connection;
}

// The statements behind the oxygen tank reading, one function each; values are passed as given and bound.
namespace charges {

// The newest recorded use of a tank; the readings are nothing where the row holds Null.
struct TankReading
{
    QString ItemID;
    QString TankNum;
    // The oxygen item's name, where the look-up asks for it and the catalogue has the item.
    QString ItemName;
    std::optional<double> InitialR;
    std::optional<double> LastR;
};
// The newest use of the tank for the item; with `anyItem`, of the tank whatever its item, with the item's name.
std::optional<TankReading> latestTankReading(db::Connection &c, const QString &itemId, const QString &tankNum, bool anyItem);

} // namespace charges
