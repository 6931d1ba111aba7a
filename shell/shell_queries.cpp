/*
 * Reads the charge slip counter through core::chargeSlipCounter() and gives its value as trimmed
 * text.
 */
#include "shell_queries.h"

#include "Connection.h"
#include "charge_queries.h"

namespace shell {

std::optional<QString> nextChargeSlip(db::Connection &c)
{
    const std::optional<QVariant> value = core::chargeSlipCounter(c);
    if (!value)
        return std::nullopt;
    return value->toString().trimmed();
}

} // namespace shell
