#include "Connection.h"
#include "ProcedureRegistry.h"
#include "Procedures.h"

namespace hospital_db {

namespace {

// The patient's transplant and dialysis status, as the remarks of an exam request leave it. Mode "I"
// keeps it with the admission; no other mode is known.
db::ResultSet updateOtherInfo(db::Connection &c, const db::Params &args)
{
    const QString mode = db::value::text(args.at(3)).trimmed();
    if (mode.compare(QLatin1String("I"), Qt::CaseInsensitive) != 0)
        throw db::DbError(QStringLiteral("Unknown patient status mode: ") + mode, QStringLiteral("50000"));
    c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient2 SET transplantID = ?, dialysisID = ? WHERE IDNum = ?"),
              {db::value::text(args.at(1)).trimmed(), db::value::text(args.at(2)).trimmed(),
               db::value::text(args.at(0)).trimmed()});
    return {};
}

// The catalogue that prices an exam of each department; any other department's exams are other
// revenue items.
struct PricedCatalogue
{
    const char *department;
    const char *table;
    const char *key;
};
const PricedCatalogue pricedCatalogues[] = {
    {"LB", "BUILD_FILE..tbCoLabExam", "LabExamID"},  {"XR", "BUILD_FILE..tbCoXrayExam", "XrayExamID"},
    {"US", "BUILD_FILE..tbCoUltraExam", "UltraExamID"}, {"CT", "BUILD_FILE..tbCoCTExam", "CTExamID"},
    {"HS", "BUILD_FILE..tbCoHSExam", "HSExamID"},    {"NU", "BUILD_FILE..tbCoNucExam", "NucExamID"},
    {"PT", "BUILD_FILE..tbCoPTExam", "PTExamID"},    {"PA", "BUILD_FILE..tbCoRtsExam", "RTSExamID"},
};

// The exam's rate of the room class; no row for an exam the catalogue lacks, a class without a rate
// column or a rate the catalogue leaves empty.
db::ResultSet examAmount(db::Connection &c, const db::Params &args)
{
    const QString department = db::value::text(args.at(0)).trimmed().toUpper();
    const QString roomClass = db::value::text(args.at(1)).trimmed().toUpper();
    const QString code = db::value::text(args.at(2)).trimmed();
    const QStringList classes = {"A", "B", "C", "D", "E", "F", "G", "H", "I"};
    if (!classes.contains(roomClass))
        return db::ResultSet::fromRows({QStringLiteral("Amount")}, {});
    QString table = QStringLiteral("BUILD_FILE..tbCoOtherRevenue");
    QString key = QStringLiteral("OtherRevenueID");
    for (const PricedCatalogue &catalogue : pricedCatalogues)
        if (department == QLatin1String(catalogue.department)) {
            table = QString::fromLatin1(catalogue.table);
            key = QString::fromLatin1(catalogue.key);
        }
    // The rate column comes from the fixed list above, never from the caller's text.
    return c.query(QStringLiteral("SELECT Rate%1 AS Amount FROM %2 WHERE %3 = ? AND Rate%1 IS NOT NULL").arg(roomClass, table, key), {code});
}

} // namespace

void registerOrderProcedures(db::ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("STATION..sp_Nurse_Update_OtherInfo"),
                 {db::param(QStringLiteral("IDNum")), db::param(QStringLiteral("TransplantID")),
                  db::param(QStringLiteral("DialysisID")), db::param(QStringLiteral("Mode"))},
                 db::ProcAccess::Writes, updateOtherInfo);
    registry.add(QStringLiteral("STATION..Nurse_GetExamAmount"),
                 {db::param(QStringLiteral("RevenueID")), db::param(QStringLiteral("RoomClassID")),
                  db::param(QStringLiteral("ExamID"))},
                 db::ProcAccess::Reads, examAmount);
    // Whether billing put the admission's charges of a department on cash basis, with the department's
    // name; no row for an admission or a department the hospital does not know.
    registry.add(QStringLiteral("STATION..sp_Nurse_Check_OtherDept_If_CashBasis"),
                 {db::param(QStringLiteral("IDNum")), db::param(QStringLiteral("RevenueID"))}, db::ProcAccess::Reads,
                 [](db::Connection &c, const db::Params &args) {
                     const QString idNum = db::value::text(args.at(0)).trimmed();
                     return c.query(
                         QStringLiteral(
                             "SELECT r.ItemName AS Department, CASE WHEN b.RevenueID IS NULL THEN 0 ELSE 1 END AS CashBasis "
                             "FROM (SELECT IDNum FROM PATIENT_DATA..tbPatient WHERE IDNum = ? UNION ALL "
                             "SELECT IDNum FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ?) a "
                             "INNER JOIN BUILD_FILE..tbCoRevenueCode r ON r.RevenueID = ? "
                             "LEFT OUTER JOIN BILLING..tbCashBasisDepartment b ON b.IDNum = a.IDNum "
                             "AND b.RevenueID = r.RevenueID"),
                         {idNum, idNum, db::value::text(args.at(1)).trimmed()});
                 });
}

} // namespace hospital_db
