#include "counter_queries.h"

#include "Connection.h"

namespace charges {

std::optional<qint64> nextPlainSlipValue(db::Connection &c)
{
    db::ResultSet rs = c.query(QStringLiteral("SELECT ChargeSlip FROM STATION..tbORChargeSlip ORDER BY CounterID"));
    if (!rs.next())
        return std::nullopt;
    return rs.integer64(QStringLiteral("ChargeSlip"));
}

bool setNextPlainSlipValue(db::Connection &c, qint64 value)
{
    return c.execute(QStringLiteral("UPDATE STATION..tbORChargeSlip SET ChargeSlip = ?"), {value}) > 0;
}

} // namespace charges
