#pragma once

#include "ResultSet.h"

#include <QList>
#include <QStringList>

namespace db {
class Connection;
}

namespace components {

// Pick-list rows (code, description, unit) of the relative value scale whose code begins with `text` or
// whose description contains it, by code.
QList<QStringList> rvsListRows(db::Connection &c, const QString &text);
// The entry with exactly this code: NODE_KEY, DESCRIPTION, UNIT. No row when there is none.
db::ResultSet rvsListEntry(db::Connection &c, const QString &code);

} // namespace components
