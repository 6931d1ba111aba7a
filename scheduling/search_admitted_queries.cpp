/*
 * Hands the patient type and the search texts unchanged to a stored procedure, which does all the
 * filtering.
 */
#include "search_admitted_queries.h"

#include "Connection.h"

namespace scheduling {

db::ResultSet schedulingPatientList(db::Connection &c, const QString &kind, const QString &lastName, const QString &hospNum,
                                    const QString &idNum)
{
    return c.call(QStringLiteral("STATION..sp_Get_OR_PatientList"), {kind, lastName, hospNum, idNum});
}

} // namespace scheduling
