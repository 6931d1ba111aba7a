#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace charges {

// True when the revenue code stands in the build file as a package revenue.
bool isPackageRevenue(db::Connection &c, const QString &revenueId);

} // namespace charges
