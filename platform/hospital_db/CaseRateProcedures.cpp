#include "Connection.h"
#include "ProcedureRegistry.h"
#include "Procedures.h"

namespace hospital_db {

namespace {

using db::param;
using db::value::text;

// A row once the admission (or the out-patient visit) is 24 hours old by the server's clock.
db::ResultSet stayedOneDay(db::Connection &c, const db::Params &a)
{
    const QString idNum = text(a.at(0)).trimmed();
    db::ResultSet admitted = c.query(QStringLiteral("SELECT AdmDate FROM PATIENT_DATA..tbPatient WHERE IDNum = ? "
                                                    "UNION ALL SELECT AdmDate FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ?"),
                                     {idNum, idNum});
    const QDateTime since = admitted.next() ? admitted.dateTime(QStringLiteral("AdmDate")) : QDateTime();
    QList<QVariantList> rows;
    if (since.isValid() && since.secsTo(c.serverNow()) >= 24 * 60 * 60)
        rows.append({idNum, since});
    return db::ResultSet::fromRows({QStringLiteral("IDNum"), QStringLiteral("AdmDate")}, rows);
}

// Whole minutes from the first moment to the second, both as the station sends them.
db::ResultSet timeDifference(db::Connection &, const db::Params &a)
{
    const QDateTime from = stationDateTime(a.at(0));
    const QDateTime to = stationDateTime(a.at(1));
    return db::ResultSet::fromRows({QStringLiteral("Difference")}, {{from.secsTo(to) / 60}});
}

// The catalogue's items for the admission: "2" done (kept for it), "1" still missing once the final
// order has gone to billing, "0" not yet looked at.
db::ResultSet patientBillingCheckList(db::Connection &c, const db::Params &a)
{
    const QString idNum = text(a.at(0)).trimmed();
    return c.query(QStringLiteral("SELECT '' AS Blank, '' AS Picture, i.Description, i.ItemID AS ItemNo, "
                                  "CASE WHEN EXISTS (SELECT 1 FROM STATION..tbNurse_BillingCheckList b "
                                  "                  WHERE b.IDNUM = ? AND b.ItemID = i.ItemID) THEN '2' "
                                  "     WHEN EXISTS (SELECT 1 FROM STATION..TBNURSEDISCHARGENOTICE n "
                                  "                  WHERE n.IDNUM = ? AND TRIM(n.RECORDSTATUS) IN ('F', 'P', 'Y')) THEN '1' "
                                  "     ELSE '0' END AS Status "
                                  "FROM STATION..tbNurse_BillingCheckListItems i WHERE i.Active = 1 ORDER BY i.ItemID"),
                   {idNum, idNum});
}

} // namespace

void registerCaseRateProcedures(db::ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("STATION..CheckIfStayedOneDay"), {param(QStringLiteral("IDNum"))}, db::ProcAccess::Reads, stayedOneDay);
    registry.add(QStringLiteral("STATION..GetTimeDifference"), {param(QStringLiteral("FromDate")), param(QStringLiteral("ToDate"))},
                 db::ProcAccess::Reads, timeDifference);
    registry.add(QStringLiteral("STATION..sp_Nurse_Get_Patient_BillingCheckList"), {param(QStringLiteral("IDNum"))},
                 db::ProcAccess::Reads, patientBillingCheckList);
}

} // namespace hospital_db
