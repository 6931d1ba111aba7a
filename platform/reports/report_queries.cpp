/*
 * Reads one hospital row through the given connection and returns its name and address as text.
 */
#include "report_queries.h"

#include "Connection.h"

namespace reports {

HospitalHeading hospitalHeading(db::Connection &connection)
{
    // Sorting before the limit picks the row with the lowest HospitalInfoID when there are
    // several.
    db::ResultSet rs = connection.query(QStringLiteral("SELECT Company, Address1 FROM PATIENT_DATA..tbHospitalInfo "
                                                       "ORDER BY HospitalInfoID")
                                        + connection.dialect().limit(1));
    if (!rs.next())
        return {};
    return {rs.text(QStringLiteral("Company")), rs.text(QStringLiteral("Address1"))};
}

} // namespace reports
