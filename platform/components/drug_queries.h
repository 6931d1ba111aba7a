#pragma once

#include "DrugRecords.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <optional>

namespace db {
class Connection;
}

namespace components {

// The item with its stock and prices at the location.
std::optional<DrugData> drugAtLocation(db::Connection &c, const QString &itemId, const QString &locationId);
// The item with its stock and prices at the first location that holds it (none: zeros).
std::optional<DrugData> drugAnywhere(db::Connection &c, const QString &itemId);
// The in-patient price of the item for the room class of the admission, where one is set.
std::optional<double> roomClassPrice(db::Connection &c, const QString &itemId, const QString &idNum);
std::optional<GenericData> genericRecord(db::Connection &c, const QString &genericId);

// The counters of INVENTORY..tbInvCounter: "CreditMemo" or "AdjustmentSlip".
qint64 counterValue(db::Connection &c, const QString &counter);
// Draws the counter's current value and moves it on, in one step: the number drawn is the caller's.
qint64 drawCounterValue(db::Connection &c, const QString &counter);

// The key (SequenceNumber) of the stock-card row it wrote.
qint64 insertStockCard(db::Connection &c, const StockCardPosting &posting, const QDateTime &transDate);
// Changes what the location holds of the item; gives the rows changed (0 when it does not stock it).
int changeStockOnHand(db::Connection &c, const QString &itemId, const QString &locationId, double change);

// Pick-list rows (code, item, description, on hand) of active items whose code begins with `text` or whose
// name contains it: those a location stocks, else the drugs of every pharmacy, else every item.
enum class ItemScope { Location, Drugs, All };
QList<QStringList> itemsMatching(db::Connection &c, const QString &text, ItemScope scope, const QString &locationId,
                                 bool includeInactive);
// Pick-list rows (code, generic name, classification).
QList<QStringList> genericsMatching(db::Connection &c, const QString &text);

} // namespace components
