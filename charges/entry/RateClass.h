#pragma once

#include <QString>
#include <optional>

namespace components {
struct Rates;
}

namespace charges {

// The catalogue price of the rate class: "A" RateA to "I" RateI (trimmed); nothing for any other
// class, "" included.
std::optional<double> rateOf(const components::Rates &rates, const QString &rateClass);

} // namespace charges
