/*
 * Reads a user's station and reads or sets the next plain number on the charge slip counter. A
 * change goes through holdPlainSlipCounter, whose key is then passed to setNextPlainSlipValue in
 * the same transaction.
 */
#include "counter_queries.h"

#include "charge_queries.h"
#include "Connection.h"

namespace charges {

QString userStation(db::Connection &c, const QString &employeeCode)
{
    db::ResultSet rs = c.query(QStringLiteral("SELECT Station FROM PASSWORD..tbpasswordmain WHERE EmployeeID = ?"),
                               {employeeCode});
    return rs.next() ? rs.text(QStringLiteral("Station")).trimmed() : QString();
}

std::optional<qint64> nextPlainSlipValue(db::Connection &c)
{
    const std::optional<QVariant> value = core::chargeSlipCounter(c);
    if (!value)
        return std::nullopt;
    return value->toLongLong();
}

std::optional<HeldCounter> holdPlainSlipCounter(db::Connection &c)
{
    // The order by CounterID makes the choice of row definite if there are several, and the
    // returned key makes the later update hit that same row. The lock lasts only as long as the
    // caller's transaction.
    db::ResultSet rs = c.query(QStringLiteral("SELECT CounterID, ChargeSlip FROM STATION..tbORChargeSlip ORDER BY CounterID")
                               + c.dialect().limit(1) + c.dialect().lockRows());
    if (!rs.next())
        return std::nullopt;
    return HeldCounter{rs.integer64(QStringLiteral("CounterID")), rs.integer64(QStringLiteral("ChargeSlip"))};
}

void setNextPlainSlipValue(db::Connection &c, qint64 counterId, qint64 value)
{
    c.execute(QStringLiteral("UPDATE STATION..tbORChargeSlip SET ChargeSlip = ? WHERE CounterID = ?"), {value, counterId});
}

} // namespace charges
