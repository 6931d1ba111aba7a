/*
 * Passes the admission number, or a package code with its slip, to two stored procedures and
 * returns their result sets unread to the caller.
 */
#include "charged_package_queries.h"

#include "Connection.h"

namespace charges {

db::ResultSet chargedPackages(db::Connection &c, const QString &idNum)
{
    return c.call(QStringLiteral("STATION..sp_Get_List_ChargePackages"), {idNum});
}

db::ResultSet chargedPackageItems(db::Connection &c, const QString &packageCode, const QString &chargeSlip)
{
    return c.call(QStringLiteral("STATION..sp_Get_List_ChargePackages_Details"), {packageCode, chargeSlip});
}

} // namespace charges
