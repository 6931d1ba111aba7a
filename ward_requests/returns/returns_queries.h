#pragma once

#include <QString>
#include <optional>

namespace db {
class Connection;
}

namespace ward_requests {

// What one unit of the item cost on the charge slip, as it was charged; nothing when the slip did not
// charge it.
std::optional<double> actualUnitAmount(db::Connection &c, const QString &chargeSlip, const QString &itemId);
// The pharmacy's senior citizens' discount of the admission; nothing without an in-patient row or a
// value.
std::optional<bool> pharmaSeniorDiscounted(db::Connection &c, const QString &idNum);

} // namespace ward_requests
