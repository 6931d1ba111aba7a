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

// The admission's additional doctors in the order they were added, with their names; an unknown code
// keeps its row with an empty name.
db::ResultSet additionalDoctors(db::Connection &c, const db::Params &a)
{
    return c.query(QStringLiteral("SELECT a.DoctorID AS ID, BUILD_FILE.dbo.fn_GetDoctorsName(a.DoctorID) AS Name "
                                  "FROM PATIENT_DATA..tbPatientAdditionalDoctor a WHERE a.IDNum = ? ORDER BY a.AdditionalDoctorKey"),
                   {text(a.at(0)).trimmed()});
}

// Marks one checklist item done for the admission; marking it again keeps one row, with the latest user.
db::ResultSet saveBillingCheckListItem(db::Connection &c, const db::Params &a)
{
    c.execute(QStringLiteral("INSERT INTO STATION..tbNurse_BillingCheckList (IDNUM, ItemID, UserID, TransDate) VALUES (?, ?, ?, ?) "
                             "ON CONFLICT (IDNUM, ItemID) DO UPDATE SET UserID = excluded.UserID, TransDate = excluded.TransDate"),
              {text(a.at(0)).trimmed(), db::value::integer(a.at(1)), text(a.at(2)).trimmed(), c.serverNow()});
    return {};
}

// The admission's saved final diagnoses in their order, in the columns of the final-diagnosis grid:
// the ICD code second, the other columns left for the screen to fill.
db::ResultSet finalDiagnoses(db::Connection &c, const db::Params &a)
{
    return c.query(QStringLiteral("SELECT '' AS Blank, DIAGNOSISID AS ICD, '' AS RVS, '' AS Description, '' AS RUV, "
                                  "'' AS CaseRate, '' AS HospitalFee, '' AS ProfessionalFee, '' AS OperationDate "
                                  "FROM PATIENT_DATA..TBPATIENTDIAGNOSIS WHERE IDNUM = ? ORDER BY ORDERNUMBER"),
                   {text(a.at(0)).trimmed()});
}

// The operating-room procedures posted to the admission and not revoked, oldest first, each with the
// RVS code, points and date of its latest operative record and the fees of that code's case-rate
// package, in the columns of the operation grid.
db::ResultSet postedProcedures(db::Connection &c, const db::Params &a)
{
    const QString idNum = text(a.at(0)).trimmed();
    const QString first = c.dialect().limit(1);
    db::ResultSet rs = c.query(
        QStringLiteral("SELECT COALESCE(m.PHICCode, '') AS RVS, "
                       "COALESCE((SELECT p.DESCRIPTION FROM MEDICARE..TBMED_PROCEDURES p WHERE p.RVSCODE = m.PHICCode "
                       "          ORDER BY p.ProcedureKey%1), l.Description, '') AS Description, "
                       "COALESCE(m.RVSPoints, '') AS Points, m.OperationDate, "
                       "k.Amount - COALESCE(k.PF, 0) AS HospitalFee, k.PF AS ProfessionalFee, COALESCE(k.Package, '') AS CaseRate "
                       "FROM (SELECT ItemID, MIN(Description) AS Description, MIN(LogBookID) AS FirstLine "
                       "      FROM STATION..tbNurseLogBook WHERE IDNum = ? AND RevenueID = 'OR' "
                       "      AND COALESCE(RecordStatus, '') <> 'R' GROUP BY ItemID) l "
                       "LEFT JOIN STATION..tbORMasterFile m ON m.OperatingNum = "
                       "  (SELECT MAX(o.OperatingNum) FROM STATION..tbORMasterFile o WHERE o.IdNum = ? AND o.ProcedureID = l.ItemID) "
                       "LEFT JOIN MEDICARE..tbMedPackage k ON k.PackageID = "
                       "  (SELECT p.PackageID FROM MEDICARE..TBMED_PROCEDURES p WHERE p.RVSCODE = m.PHICCode ORDER BY p.ProcedureKey%1) "
                       "ORDER BY l.FirstLine")
            .arg(first),
        {idNum, idNum});
    QList<QVariantList> rows;
    while (rs.next()) {
        const QDate operated = rs.dateTime(QStringLiteral("OperationDate")).date();
        const bool noPackage = rs.isNull(QStringLiteral("ProfessionalFee")) && rs.isNull(QStringLiteral("HospitalFee"));
        rows.append({rs.text(QStringLiteral("RVS")), rs.text(QStringLiteral("Description")), rs.text(QStringLiteral("Points")),
                     operated.isValid() ? operated.toString(QStringLiteral("MM/dd/yyyy")) : QString(),
                     noPackage ? QString() : QString::number(rs.number(QStringLiteral("HospitalFee")), 'g', 15),
                     noPackage ? QString() : QString::number(rs.number(QStringLiteral("ProfessionalFee")), 'g', 15),
                     rs.text(QStringLiteral("CaseRate"))});
    }
    return db::ResultSet::fromRows({QStringLiteral("RVS Code"), QStringLiteral("Description"), QStringLiteral("RUV Points"),
                                    QStringLiteral("Operation Date"), QStringLiteral("Hospital Fee"),
                                    QStringLiteral("Professional Fee"), QStringLiteral("Case Rate")},
                                   rows);
}

} // namespace

void registerCaseRateProcedures(db::ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("STATION..CheckIfStayedOneDay"), {param(QStringLiteral("IDNum"))}, db::ProcAccess::Reads, stayedOneDay);
    registry.add(QStringLiteral("STATION..GetTimeDifference"), {param(QStringLiteral("FromDate")), param(QStringLiteral("ToDate"))},
                 db::ProcAccess::Reads, timeDifference);
    registry.add(QStringLiteral("STATION..sp_Nurse_Get_Patient_BillingCheckList"), {param(QStringLiteral("IDNum"))},
                 db::ProcAccess::Reads, patientBillingCheckList);
    registry.add(QStringLiteral("STATION..sp_Nurse_Save_Patient_BillingCheckList"),
                 {param(QStringLiteral("IDNum")), param(QStringLiteral("ItemID")), param(QStringLiteral("UserID"))},
                 db::ProcAccess::Writes, saveBillingCheckListItem);
    registry.add(QStringLiteral("STATION..Nurse_GetICDDiagnosis"), {param(QStringLiteral("IDNum"))}, db::ProcAccess::Reads, finalDiagnoses);
    registry.add(QStringLiteral("STATION..sp_Get_Patient_CurrentPostedProcedure"), {param(QStringLiteral("IDNum"))}, db::ProcAccess::Reads,
                 postedProcedures);
    registry.add(QStringLiteral("STATION..sp_Get_Patient_AdditionalDoctors"), {param(QStringLiteral("IDNum"))}, db::ProcAccess::Reads,
                 additionalDoctors);
    // A doctor's name as the lists show it: "Last, First Middle"; Null for an unknown code.
    registry.addFunction(QStringLiteral("BUILD_FILE.dbo.fn_GetDoctorsName"), {QStringLiteral("TEXT")}, QStringLiteral("TEXT"),
                         QStringLiteral("SELECT TRIM(TRIM(COALESCE(LastName, '')) || ', ' || TRIM(COALESCE(FirstName, '')) || ' ' "
                                        "|| TRIM(COALESCE(MiddleName, ''))) FROM BUILD_FILE..tbCoDoctor WHERE DoctorID = $1"),
                         161101);
}

} // namespace hospital_db
