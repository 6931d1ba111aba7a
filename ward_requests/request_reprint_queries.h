#pragma once

#include "ResultSet.h"

#include <QString>

namespace db {
class Connection;
}

namespace ward_requests {

// The admission's saves of the department: date and time, nurse, number of items, key.
db::ResultSet requestTransactions(db::Connection &c, const QString &revenue, const QString &idNum);
// The items of the save the key names: code, description, frequency, quantity, remarks.
db::ResultSet requestTransactionItems(db::Connection &c, const QString &revenue, const QString &idNum, const QString &key);

} // namespace ward_requests
