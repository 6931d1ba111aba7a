/*
 * Reads the operating room's chargeable departments and its doctors' meal setting, each call
 * running its statement anew; departments handed in by an opener take the place of the query.
 */
#include "post_charges_queries.h"

#include "Connection.h"

#include <QStringList>

namespace charges {

QList<ChargingDepartment> chargingDepartments(db::Connection &c)
{
    db::ResultSet rows = c.call(QStringLiteral("STATION..sp_OR_ChargingCodes"));
    QList<ChargingDepartment> departments;
    while (rows.next())
        departments.append({rows.text(QStringLiteral("RevenueID")), rows.text(QStringLiteral("ItemName"))});
    return departments;
}

QList<ChargingDepartment> handedDepartments(db::Connection &c, const QVariantList &given, bool wereGiven)
{
    // The flag decides, not the list: a list given but empty stays empty and the database is not
    // asked.
    if (!wereGiven)
        return chargingDepartments(c);
    QList<ChargingDepartment> departments;
    for (const QVariant &item : given) {
        const QStringList fields = item.toStringList();
        // value() gives an empty string past the end, so an entry holding just an ID becomes a
        // department with an empty name.
        departments.append({fields.value(0), fields.value(1)});
    }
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
