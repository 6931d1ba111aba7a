#include "shell_queries.h"

#include "Connection.h"

namespace shell {

std::optional<QString> nextChargeSlip(db::Connection &c)
{
    db::ResultSet rs = c.query(QStringLiteral("Select ChargeSlip from STATION..tbORChargeSlip"));
    if (!rs.next())
        return std::nullopt;
    return rs.text(QStringLiteral("Chargeslip")).trimmed();
}

} // namespace shell
