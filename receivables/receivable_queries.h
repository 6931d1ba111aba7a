#pragma once

#include "ResultSet.h"

#include <QString>

namespace db {
class Connection;
}

// The receivable update's own reads: one function per statement, values bound. Each throws db::DbError
// when the database fails.
namespace receivables {

// The admissions (kind "A") or visits ("O") that the search lists for the criteria as typed: "Hospital #",
// "Admission #", "Patient Name", "Admission Date", "Discharged Date", "Billing Date".
db::ResultSet receivablePatients(db::Connection &c, const QString &kind, const QString &lastName, const QString &hospNum,
                                 const QString &idNum);
// True when the admission ("I") or visit ("O") is charged on cash basis.
bool isCashBasisPatient(db::Connection &c, const QString &idNum, const QString &patientType);

} // namespace receivables
