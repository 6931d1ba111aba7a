#pragma once

#include "ResultSet.h"

#include <QList>
#include <QStringList>

namespace components {

// The rows of `rs` under the names `columns`, with the columns at `dateColumns` turned into the
// hospital's date text ("MM/dd/yyyy hh:mm:ss AM/PM"; Null stays Null).
db::ResultSet withDateText(db::ResultSet rs, const QStringList &columns, const QList<int> &dateColumns);

// Where a radiology department keeps its results and names its exams: its result table, and the
// catalogue with its key and name columns.
struct RadiologyDepartment
{
    const char *results;
    const char *catalogue;
    const char *key;
    const char *name;
};
// By revenue code ("XR", "US", "CT"); nullptr for another.
const RadiologyDepartment *radiologyDepartment(const QString &revenue);

// Throws the error a component gives for a connection string that names no open connection.
void attachOrThrow(bool attached);

} // namespace components
