/*
 * Reads a request's interpretation from whichever table the given radiology member names.
 */
#include "radiology_queries.h"

#include "Connection.h"
#include "RadiologyTab.h"

namespace results {

std::optional<QString> interpretationOf(db::Connection &connection, const RadiologyMember &member,
                                        const QString &requestNumber)
{
    // This inner join also drops results whose ItemCode has no entry in the ultrasound catalogue.
    // The table name and join are placed in the SQL text because identifiers cannot be bound; the
    // request number is bound.
    const QString join = member.joinUltrasoundCatalogue
                             ? QStringLiteral(" JOIN BUILD_FILE..tbcoUltraExam c ON c.UltraExamID = r.ItemCode")
                             : QString();
    db::ResultSet rs = connection.query(QStringLiteral("SELECT r.Interpretation FROM %1 r%2 WHERE r.Requestnum = ? "
                                                       "ORDER BY r.ResultID")
                                            .arg(QLatin1String(member.interpretationTable), join),
                                        {requestNumber});
    if (!rs.next())
        return std::nullopt;
    return rs.text(QStringLiteral("Interpretation"));
}

} // namespace results
