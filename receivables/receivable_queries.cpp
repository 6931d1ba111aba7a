#include "receivable_queries.h"

#include "Connection.h"

namespace receivables {

db::ResultSet receivablePatients(db::Connection &c, const QString &kind, const QString &lastName, const QString &hospNum,
                                 const QString &idNum)
{
    return c.call(QStringLiteral("STATION..sp_Get_Recievable_DRPatient"), {kind, lastName, hospNum, idNum});
}

bool isCashBasisPatient(db::Connection &c, const QString &idNum, const QString &patientType)
{
    db::ResultSet rs = c.call(QStringLiteral("STATION..sp_Nurse_Check_Patient_If_CashBasis"), {idNum, patientType});
    return rs.next();
}

} // namespace receivables
