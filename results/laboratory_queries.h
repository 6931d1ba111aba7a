#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace results {

// Whether the station has printed the laboratory result of the request: a log-book row of it marked
// "Y". Errors reach the caller.
bool labResultPrintedByStation(db::Connection &connection, const QString &requestNum);

} // namespace results
