#pragma once

#include <QString>
#include <QVariantList>
#include <optional>

namespace db {
class Connection;
}

namespace ward_requests {

// What one unit of the item cost on the charge slip, as it was charged; nothing when the slip did not
// charge it.
std::optional<double> actualUnitAmount(db::Connection &c, const QString &chargeSlip, const QString &itemId);
// The pharmacy's senior citizens' discount of the admission; nothing without an in-patient row or a
// value.
std::optional<bool> pharmaSeniorDiscounted(db::Connection &c, const QString &idNum);

// What the slip issued of the item to the admission, net of reversals, less what came back of it.
double returnableQuantity(db::Connection &c, const QString &idNum, const QString &chargeSlip, const QString &itemId);
// Marks the item's request lines of the slip as seen by the station.
void markLogBook(db::Connection &c, const QString &stationId, const QString &idNum, const QString &revenueId,
                 const QString &itemId, const QString &chargeSlip);
// The return's row in the department's communication file, the procedure's twelve values in order.
void saveCreditMemoCommunication(db::Connection &c, const QVariantList &values);
// The reason on every stock-card row of the credit memo.
void setCreditMemoRemarks(db::Connection &c, const QString &creditMemoNum, const QString &remarks);

// The remark of the credit memo's first bill adjustment; empty without one.
QString creditMemoRemarks(db::Connection &c, const QString &creditMemoNum);

} // namespace ward_requests
