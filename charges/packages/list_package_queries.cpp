/*
 * Runs the package list's two stored procedures and the specimen picker's query, handing each
 * result set to the caller unread.
 */
#include "list_package_queries.h"

#include "Connection.h"

namespace charges {

db::ResultSet admPackages(db::Connection &c, int group)
{
    return c.call(QStringLiteral("STATION..sp_Get_AdmPackages"), {group});
}

db::ResultSet admPackageItems(db::Connection &c, const QString &packageCode, int group)
{
    return c.call(QStringLiteral("STATION..sp_Get_ADMPackage_Items"), {packageCode.trimmed(), group});
}

db::ResultSet examSpecimens(db::Connection &c, const QString &labExamId)
{
    // The outer join keeps an exam row whose specimen has no match in the name table; ORDER BY 2
    // sorts by the substituted name, so NONE is sorted as text among the others.
    return c.query(QStringLiteral("SELECT COALESCE(e.SpecimenID, '47') AS SpecimenID, COALESCE(s.Specimen, 'NONE') AS Specimen "
                                  "FROM BUILD_FILE..tbCoLabSpecimenExam e LEFT OUTER JOIN BUILD_FILE..tbCoLabSpecimen s "
                                  "ON s.SpecimenID = e.SpecimenID WHERE e.LabExamID = ? ORDER BY 2"),
                   {labExamId});
}

} // namespace charges
