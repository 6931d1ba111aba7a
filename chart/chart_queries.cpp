#include "chart_queries.h"

#include "Connection.h"

namespace chart {

std::optional<QString> phicFlag(db::Connection &c, const QString &hospNum)
{
    db::ResultSet rs = c.query(
        QStringLiteral("SELECT COALESCE(Philhealth, '0') AS Philhealth FROM PATIENT_DATA..tbMaster2 WHERE Hospnum = ?"),
        {hospNum});
    if (!rs.next())
        return std::nullopt;
    return rs.text(QStringLiteral("Philhealth"));
}

QString outpatientHeight(db::Connection &c, const QString &idNum)
{
    db::ResultSet rs = c.query(QStringLiteral("SELECT Height FROM PATIENT_DATA..tbOutpatientHistory WHERE idnum = ?")
                                   + c.dialect().limit(1),
                               {idNum});
    return rs.next() ? rs.text(QStringLiteral("Height")) : QString();
}

} // namespace chart
