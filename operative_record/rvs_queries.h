#pragma once

#include "ResultSet.h"

namespace db {
class Connection;
}

// The insurer's procedures and relative value scale (MEDICARE), read only.
namespace operative_record {

// Every procedure with its code, description and the unit of its code (empty without an RVS row); with
// a search text that is not blank, those whose code or description contains it as typed, the user's
// % and _ being wildcards.
db::ResultSet rvsProcedures(db::Connection &c, const QString &searchText);
// The description of a code: the first procedure's, else the RVS table's; no row when neither has it.
db::ResultSet rvsDescription(db::Connection &c, const QString &code);
// The unit of a code in the RVS table; no row when it has none.
db::ResultSet rvsUnit(db::Connection &c, const QString &code);

} // namespace operative_record
