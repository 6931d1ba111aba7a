#pragma once

#include <QString>

#include "ResultSet.h"

namespace db {
class Connection;
}

namespace scheduling {

// The patients of one type ("A" in-patients, "O" out-patients) by last name, hospital number or admission
// number as typed: hospital number, admission number, name, admission, discharge and billing date,
// cash-basis flag and its text.
db::ResultSet schedulingPatientList(db::Connection &c, const QString &kind, const QString &lastName, const QString &hospNum,
                                    const QString &idNum);

} // namespace scheduling
