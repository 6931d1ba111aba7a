#pragma once

#include <QString>

namespace db {
class Connection;
class ResultSet;
}

// The reads of the list of packages charged to an admission.
namespace charges {

// STATION..sp_Get_List_ChargePackages: code, description, charge slip and gross amount of each package.
db::ResultSet chargedPackages(db::Connection &c, const QString &idNum);
// STATION..sp_Get_List_ChargePackages_Details: the items of one package and slip, the mark last.
db::ResultSet chargedPackageItems(db::Connection &c, const QString &packageCode, const QString &chargeSlip);

} // namespace charges
