#include "patient_queries.h"

#include "Connection.h"

namespace core {

QString admissionDiet(db::Connection &c, const QString &idNum)
{
    db::ResultSet rs = c.query(QStringLiteral("SELECT d.Diet, p.DietID FROM PATIENT_DATA..tbpatient2 p "
                                              "LEFT OUTER JOIN BUILD_FILE..tbCoDiet d ON d.DietID = p.DietID "
                                              "WHERE p.Idnum = ?"),
                               {idNum});
    return rs.next() ? rs.text(QStringLiteral("Diet")) : QString();
}

std::optional<Membership> admissionMembership(db::Connection &c, const QString &idNum)
{
    db::ResultSet rs = c.call(QStringLiteral("STATION..sp_Get_Patient_ADMTypeMembership"), {idNum});
    if (!rs.next())
        return std::nullopt;
    return Membership{rs.text(QStringLiteral("Membership")), rs.text(QStringLiteral("ADMType"))};
}

} // namespace core
