#pragma once

#include <QString>
#include <QVariant>
#include <optional>

namespace db {
class Connection;
}

// The statements behind the inventory, credit-memo and package checks, one each.
namespace core {

QString locationInventoryType(db::Connection &c, const QString &locationId);
// The revenue a stock line of the location posts under: "CS" for central supplies, else "PH".
QString stockRevenueOfLocation(db::Connection &c, const QString &locationId);
// The first stock row's OnHand (Null as 0); nullopt without a row.
std::optional<double> drugOnHand(db::Connection &c, const QString &locationId, const QString &itemId);

void eraseCreditMemoRows(db::Connection &c, const QString &userId, const QString &idNum, const QString &creditMemoNum);
void appendCreditMemoRow(db::Connection &c, const QString &userId, const QString &creditMemoNum,
                         const QString &description, double quantity, double amount, const QString &chargeSlip,
                         qint16 quantityIssued, const QString &idNum);

int stockCardRowsOfCreditMemo(db::Connection &c, const QString &creditMemoNum);
// The first row's Unused; nullopt without a row.
std::optional<QVariant> unadministeredQuantity(db::Connection &c, const QString &idNum, const QString &itemCode,
                                               qint16 mode);
bool pnfItem(db::Connection &c, const QString &itemId);
// The patient's last dialysis transaction while on the first Z-package; nullopt otherwise.
std::optional<QString> zFirstPackageTransaction(db::Connection &c, const QString &hospNum);
bool zPackageCaseRateItem(db::Connection &c, const QString &itemId);

} // namespace core
