/*
 * Reads the rate and the open or closed state of piped oxygen from the database and hands the
 * switching itself to a stored procedure.
 */
#include "piped_oxygen_queries.h"

#include "Connection.h"

namespace charges {

std::optional<QString> pipedOxygenRate(db::Connection &c, const QString &code)
{
    // A code that exists but lies outside section 'OX', or is not flagged as open/close, gives
    // nothing, just like an unknown code.
    db::ResultSet rs = c.query(QStringLiteral("SELECT RateA FROM BUILD_FILE..tbCoOtherRevenue WHERE OtherRevenueID = ? "
                                              "AND OtherSectionID = 'OX' AND IsOpenCLose = '1'"),
                               {code});
    if (!rs.next())
        return std::nullopt;
    return rs.text(QStringLiteral("RateA"));
}

std::optional<PipedSupply> pipedSupplyOn(db::Connection &c, const QString &idNum)
{
    db::ResultSet rs = c.query(QStringLiteral("SELECT IDNUM, openingtime FROM STATION..tbopenclosetank "
                                              "WHERE IDNUM = ? AND STATUS = 1"),
                               {idNum});
    if (!rs.next())
        return std::nullopt;
    return PipedSupply{rs.text(QStringLiteral("IDNUM")), rs.dateTime(QStringLiteral("openingtime"))};
}

bool pipedSupplyUnderSlip(db::Connection &c, const QString &idNum, const QString &slip)
{
    // There is no STATUS condition, unlike in pipedSupplyOn, so a slip still matches once its
    // supply is off.
    return c.query(QStringLiteral("SELECT 1 FROM STATION..tbopenclosetank WHERE IDNUM = ? AND ChargeSlip = ?"), {idNum, slip})
        .next();
}

void openCloseTank(db::Connection &c, const OpenCloseTankCall &call)
{
    // The arguments are positional, so their order here has to stay that of the procedure.
    c.call(QStringLiteral("STATION..sp_OpenCloseTank"),
           {call.StationCode, call.HospNum, call.IdNum, call.Code, call.OpeningTime, call.EmployeeCode, call.ChargeSlip,
            call.TotalAmount, call.Flag});
}

} // namespace charges
