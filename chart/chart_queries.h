#pragma once

#include <QString>
#include <optional>

namespace db {
class Connection;
}

// The chart's own reads: one function per statement, values bound, columns read by name. Each throws
// db::DbError when the database fails.
namespace chart {

// The patient's PHIC flag, "0" for a Null; nullopt without a row.
std::optional<QString> phicFlag(db::Connection &c, const QString &hospNum);

} // namespace chart
