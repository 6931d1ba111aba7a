#pragma once

#include <QtGlobal>
#include <optional>

namespace db {
class Connection;
}

// The statements of the Charge Slip Setting screen on the counter row.
namespace charges {

// The next plain slip number (ChargeSlip); nothing without a row.
std::optional<qint64> nextPlainSlipValue(db::Connection &c);
// Sets the next plain slip number; false when there is no row.
bool setNextPlainSlipValue(db::Connection &c, qint64 value);

} // namespace charges
