/*
 * Fetches a patient's names from the master table, with the hospital number bound as a parameter;
 * only the first row is read, and no row gives a default PatientNames.
 */
#include "clinical_queries.h"

#include "Connection.h"

namespace nursing_documents {

PatientNames patientNames(db::Connection &c, const QString &hospNum)
{
    db::ResultSet rs = c.query(QStringLiteral("SELECT LastName, FirstName, MiddleName FROM PATIENT_DATA..tbMaster "
                                              "WHERE HospNum = ?"),
                               {hospNum});
    if (!rs.next())
        return {};
    return {rs.text(QStringLiteral("LastName")), rs.text(QStringLiteral("FirstName")), rs.text(QStringLiteral("MiddleName"))};
}

} // namespace nursing_documents
