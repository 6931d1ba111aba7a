#include "Connection.h"
#include "ProcedureRegistry.h"
#include "Procedures.h"

namespace hospital_db {

namespace {

// A reading procedure that is one query over its arguments, each bound once per `?` in the order given
// by `bind` (argument indexes).
void addQuery(db::ProcedureRegistry &registry, const QString &name, QList<db::ProcedureParam> params,
              const QString &sql, QList<int> bind)
{
    registry.add(name, std::move(params), db::ProcAccess::Reads,
                 [sql, bind](db::Connection &c, const db::Params &args) {
                     db::Params values;
                     for (int i : bind)
                         values.append(args.at(i));
                     return c.query(sql, values);
                 });
}

// The admission or visit of a number with its hospital number and account.
const QString admissionOrVisit = QStringLiteral("(SELECT IDNum, HospNum, AccountNum, InvoiceDate FROM PATIENT_DATA..tbPatient "
                                                "WHERE IDNum = ? UNION ALL SELECT IDNum, HospNum, AccountNum, InvoiceDate "
                                                "FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ?)");

} // namespace

void registerAccountProcedures(db::ProcedureRegistry &registry)
{
    const auto p = [](const char *name) { return db::param(QLatin1StringView(name)); };

    // The department's clearance of the admission; no row while the department has not been asked.
    addQuery(registry, QStringLiteral("STATION..sp_Nurse_Check_ClearedDepartment"), {p("IDNum"), p("DepartmentCode")},
             QStringLiteral("SELECT IDNum, DepartmentCode, ClearDate, ClearedBy FROM STATION..tbNurseDepartmentClearance "
                            "WHERE IDNum = ? AND DepartmentCode = ?"),
             {0, 1});

    addQuery(registry, QStringLiteral("PATIENT_DATA..sp_Get_OPD_Classification"), {p("IDNum")},
             QStringLiteral("SELECT IDNum, RateType FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ?"), {0});

    // Class "P" when the account of the admission or visit is carried by a health-maintenance
    // organisation, "N" otherwise.
    addQuery(registry, QStringLiteral("RADIOLOGY..Radiology_CheckIfHMO"), {p("IDNum")},
             QStringLiteral("SELECT a.IDNum, CASE WHEN c.IsHMO = 1 THEN 'P' ELSE 'N' END AS Class FROM %1 a "
                            "LEFT OUTER JOIN BUILD_FILE..tbCoCompany c ON c.AccountNum = a.AccountNum")
                 .arg(admissionOrVisit),
             {0, 0});

    // A row for a validated member of the national health insurer.
    addQuery(registry, QStringLiteral("STATION..CheckIfValidPHICPatient"), {p("IDNum")},
             QStringLiteral("SELECT IDNum, MembershipNum FROM PATIENT_DATA..tbPatientPHIC WHERE IDNum = ? AND IsValidated = 1"),
             {0});

    // "Y" for a patient whose nationality the hospital counts as international.
    addQuery(registry, QStringLiteral("STATION..CheckIfInternational"), {p("IDNum")},
             QStringLiteral("SELECT a.IDNum, CASE WHEN n.IsInternational = 1 THEN 'Y' ELSE 'N' END AS isInternational "
                            "FROM %1 a INNER JOIN PATIENT_DATA..tbMaster m ON m.HospNum = a.HospNum "
                            "LEFT OUTER JOIN BUILD_FILE..tbCoNationality n ON n.NationalityID = m.NationalityID")
                 .arg(admissionOrVisit),
             {0, 0});

    // The special-patient code of a visit (type "O") or of an admission.
    registry.add(QStringLiteral("STATION..sp_Nurse_Get_PatientType"), {p("IDNum"), p("PatientType")}, db::ProcAccess::Reads,
                 [](db::Connection &c, const db::Params &args) {
                     const bool visit = db::value::text(args.at(1)).trimmed().compare(u"O", Qt::CaseInsensitive) == 0;
                     return c.query(QStringLiteral("SELECT IDNum, isSpecial FROM %1 WHERE IDNum = ?")
                                        .arg(visit ? QStringLiteral("PATIENT_DATA..tbOutPatient")
                                                   : QStringLiteral("PATIENT_DATA..tbPatient2")),
                                    {args.at(0)});
                 });

    addQuery(registry, QStringLiteral("STATION..Nurse_GetHMORateByClass"),
             {p("DepartmentCode"), p("ItemID"), p("RateClass")},
             QStringLiteral("SELECT HMORate FROM BUILD_FILE..tbCoHMORate WHERE DepartmentCode = ? AND ItemID = ? "
                            "AND RateClass = ?"),
             {0, 1, 2});

    // 1 while the account may take late charges: billing has not invoiced it yet.
    addQuery(registry, QStringLiteral("PATIENT_DATA..sp_Check_Patient_For_ReceivableUpdate"), {p("IDNum")},
             QStringLiteral("SELECT a.IDNum, CASE WHEN a.InvoiceDate IS NULL THEN 1 ELSE 0 END AS IsReceivableUpdate FROM %1 a")
                 .arg(admissionOrVisit),
             {0, 0});
}

void registerChargeProcedures(db::ProcedureRegistry &registry)
{
    const auto p = [](const char *name) { return db::param(QLatin1StringView(name)); };

    addQuery(registry, QStringLiteral("STATION..sp_Get_ARCodes"), {p("RevenueID"), p("DepartmentCode"), p("Kind")},
             QStringLiteral("SELECT ARCode FROM BUILD_FILE..tbCoARCode WHERE RevenueID = ? AND DepartmentCode = ? AND Kind = ?"),
             {0, 1, 2});

    addQuery(registry, QStringLiteral("STATION..sp_Nurse_Get_RoomClassification"), {p("RoomID")},
             QStringLiteral("SELECT RoomID, RoomClassID FROM BUILD_FILE..tbCoRoom WHERE RoomID = ?"), {0});

    addQuery(registry, QStringLiteral("STATION..sp_Nurse_Get_Doctors_Rate"), {p("DoctorID"), p("RateClass")},
             QStringLiteral("SELECT DoctorID, RateClass, Amount FROM BUILD_FILE..tbCoDoctorRate WHERE DoctorID = ? "
                            "AND RateClass = ?"),
             {0, 1});

    // The relative units of an operating-room procedure (Rate) and the value of one unit (Factor) in
    // the price class of the admission: "A" for a visit, the room's class for an admission.
    registry.add(QStringLiteral("STATION..sp_Nurse_Get_Procedure_RUV"), {p("IDNum"), p("ProcedureCode")},
                 db::ProcAccess::Reads, [](db::Connection &c, const db::Params &args) {
                     db::ResultSet room = c.query(
                         QStringLiteral("SELECT r.RoomClassID FROM PATIENT_DATA..tbPatient a "
                                        "INNER JOIN BUILD_FILE..tbCoRoom r ON r.RoomID = a.RoomID WHERE a.IDNum = ?"),
                         {args.at(0)});
                     const QString rateClass = room.next() ? room.text(0) : QStringLiteral("A");
                     return c.query(QStringLiteral("SELECT r.OtherRevenueID, r.RUV AS Rate, f.Factor "
                                                   "FROM BUILD_FILE..tbCoOtherRevenue r "
                                                   "LEFT OUTER JOIN BUILD_FILE..tbCoRUVFactor f ON f.RateClass = ? "
                                                   "WHERE r.OtherRevenueID = ? AND r.RUV IS NOT NULL"),
                                    {rateClass, args.at(1)});
                 });
}

} // namespace hospital_db
