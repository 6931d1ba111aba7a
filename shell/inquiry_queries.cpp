/*
 * Updates the flag in one of two patient tables, chosen by the number's form; only fixed table
 * names enter the SQL text, the values are bound.
 */
#include "inquiry_queries.h"

#include "Connection.h"
#include "PatientContext.h"

namespace shell {

int setCVORFlag(db::Connection &c, const QString &idNum, int value)
{
    const QString table = core::IsOutpatientId(idNum) ? QStringLiteral("PATIENT_DATA..tbOutPatient")
                                                      : QStringLiteral("PATIENT_DATA..tbPatient");
    return c.execute(QStringLiteral("UPDATE %1 SET isCVOR = ? WHERE IDnum = ?").arg(table), {value, idNum});
}

} // namespace shell
