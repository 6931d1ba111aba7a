#pragma once

#include "ResultSet.h"

#include <QList>
#include <QString>

namespace db {
class Connection;
}

// The receivable update's own reads: one function per statement, values bound. Each throws db::DbError
// when the database fails.
namespace receivables {

// The admissions (kind "A") or visits ("O") that the search lists for the criteria as typed, in `rows`:
// "Hospital #", "Admission #", "Patient Name", "Admission Date", "Discharged Date", "Billing Date"; and
// by row whether it is charged on cash basis, read with them.
struct ReceivableList
{
    db::ResultSet rows;
    QList<bool> cashBasis;
};
ReceivableList receivablePatients(db::Connection &c, const QString &kind, const QString &lastName, const QString &hospNum,
                                  const QString &idNum);

} // namespace receivables
