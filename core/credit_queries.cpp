/*
 * Reads the figures of one admission's credit check in a single SELECT without a FROM clause,
 * which yields one row whatever the tables hold.
 */
#include "credit_queries.h"

#include "Connection.h"

namespace core {

CreditAmounts creditAmounts(db::Connection &c, const QString &idNum)
{
    db::ResultSet rs = c.query(
        QStringLiteral("SELECT (SELECT COUNT(*) FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ?) AS CreditRows, "
                       "(SELECT CreditLine FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ?) AS CreditLine, "
                       "(SELECT SUM(Amount) FROM BILLING..tbBillDailyBill WHERE IDNum = ?) AS CurrentBill, "
                       "(SELECT SUM(Amount) FROM STATION..tbNurseLogBook WHERE IDNum = ? AND RecordStatus = '') "
                       "AS PendingCharges"),
        {idNum, idNum, idNum, idNum});
    // The result needs no test, as the row is there even when a subquery finds nothing and gives
    // Null.
    rs.next();
    return {rs.integer(QStringLiteral("CreditRows")), rs.value(QStringLiteral("CreditLine")),
            rs.value(QStringLiteral("CurrentBill")), rs.value(QStringLiteral("PendingCharges"))};
}

} // namespace core
