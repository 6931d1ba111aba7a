/*
 * Looks up one doctor's accreditation by code, with the code bound as a parameter and the dialect
 * supplying the clause that caps the result at one row. A code without a row gives a
 * default-constructed struct.
 */
#include "csf_queries.h"

#include "Connection.h"
#include "ResultSet.h"

namespace nursing_documents {

DoctorAccreditation doctorAccreditation(db::Connection &c, const QString &doctorCode)
{
    db::ResultSet rs = c.query(QStringLiteral("SELECT PhilHealthNum, PHICExpireDate FROM BUILD_FILE..tbCoDoctor "
                                              "WHERE DoctorID = ? ORDER BY DoctorID%1")
                                   .arg(c.dialect().limit(1)),
                               {doctorCode});
    if (!rs.next())
        return {};
    return {rs.text(QStringLiteral("PhilHealthNum")), rs.dateTime(QStringLiteral("PHICExpireDate"))};
}

} // namespace nursing_documents
