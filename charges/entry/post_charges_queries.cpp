#include "post_charges_queries.h"

#include "Connection.h"

namespace charges {

QList<ChargingDepartment> chargingDepartments(db::Connection &c)
{
    db::ResultSet rows = c.call(QStringLiteral("STATION..sp_OR_ChargingCodes"));
    QList<ChargingDepartment> departments;
    while (rows.next())
        departments.append({rows.text(QStringLiteral("RevenueID")), rows.text(QStringLiteral("ItemName"))});
    return departments;
}

std::optional<QVariant> mealDoctorsSetting(db::Connection &c)
{
    db::ResultSet rows = c.query(QStringLiteral(
        "SELECT ORDRMealDoctors FROM STATION..tbNursing_Settings ORDER BY NursingSettingsID"));
    if (!rows.next())
        return std::nullopt;
    return rows.value(QStringLiteral("ORDRMealDoctors"));
}

} // namespace charges
