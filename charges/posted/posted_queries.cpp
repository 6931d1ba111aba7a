/*
 * Calls the two stored procedures behind the list of posted charges and turns the second one's
 * answer into a balance.
 */
#include "posted_queries.h"

#include "Connection.h"

namespace charges {

db::ResultSet chargesEntered(db::Connection &c, const QString &hospNum, const QString &idNum, const QString &station)
{
    return c.call(QStringLiteral("STATION..List_All_ORCharges"), {hospNum, idNum, station});
}

std::optional<PostedLineBalance> postedLineBalance(db::Connection &c, const QString &idNum, const QString &itemId,
                                                   const QString &slip, const QString &departmentCode)
{
    db::ResultSet rs = c.call(QStringLiteral("STATION..sp_VerifyOR_Charges"), {idNum, itemId, slip, departmentCode});
    // Only the first row is read. Without a row the caller gets nullopt, which IsChargeAlreadyZero
    // doesn't take for a zero balance.
    if (!rs.next())
        return std::nullopt;
    return PostedLineBalance{rs.number(QStringLiteral("Amount")), rs.number(QStringLiteral("Qty"))};
}

} // namespace charges
