#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace db {
class Connection;
}

namespace charges {

struct ChargingDepartment
{
    QString RevenueID;
    QString ItemName;
};

// The departments the operating room may charge, in the database's order.
QList<ChargingDepartment> chargingDepartments(db::Connection &c);
// The departments an opener handed with the context, or, when it gave none, those read here.
QList<ChargingDepartment> handedDepartments(db::Connection &c, const QVariantList &given, bool wereGiven);
// ORDRMealDoctors of the first nursing-settings row; nothing without a row.
std::optional<QVariant> mealDoctorsSetting(db::Connection &c);

} // namespace charges
