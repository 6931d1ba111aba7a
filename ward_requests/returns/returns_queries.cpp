#include "returns_queries.h"

#include "Connection.h"

namespace ward_requests {

std::optional<double> actualUnitAmount(db::Connection &c, const QString &chargeSlip, const QString &itemId)
{
    db::ResultSet rs = c.call(QStringLiteral("INVENTORY..Pharma_GetActualAmount"), {chargeSlip, itemId});
    if (!rs.next())
        return std::nullopt;
    return rs.number(QStringLiteral("Amount"));
}

std::optional<bool> pharmaSeniorDiscounted(db::Connection &c, const QString &idNum)
{
    db::ResultSet rs = c.query(QStringLiteral("SELECT PharmaSeniorDiscounted FROM PATIENT_DATA..tbPatient WHERE IdNum = ?"),
                               {idNum});
    if (!rs.next() || rs.isNull(QStringLiteral("PharmaSeniorDiscounted")))
        return std::nullopt;
    return rs.flag(QStringLiteral("PharmaSeniorDiscounted"));
}

} // namespace ward_requests
