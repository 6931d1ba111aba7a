#include "Connection.h"
#include "NumberReading.h"
#include "ProcedureRegistry.h"
#include "Procedures.h"
#include "UserChecks.h"

namespace hospital_db {

namespace {

using db::value::text;

QList<db::ProcedureParam> params(std::initializer_list<const char *> names)
{
    QList<db::ProcedureParam> list;
    for (const char *name : names)
        list.append(db::param(QLatin1StringView(name)));
    return list;
}

// The name the cashier reads for the line's item: the department's service, a medicine or supply, or
// the doctor of a fee. An expression read within the line's insert, so that a save names its lines
// without a read of its own for each; `values` are what it binds, in order.
QString itemDescription(const QString &revenueId, const QString &itemId, db::Params &values)
{
    values << revenueId << itemId;
    const QString service = QStringLiteral("(SELECT o.OtherRevenue FROM BUILD_FILE..tbCoOtherRevenue o "
                                           "WHERE o.OtherSectionID = ? AND o.OtherRevenueID = ?)");
    if (revenueId == u"MD") {
        values << itemId;
        return QStringLiteral("COALESCE(%1, (SELECT TRIM(COALESCE(d.LastName, '')) || ', ' || TRIM(COALESCE(d.FirstName, '')) "
                              "FROM BUILD_FILE..tbCoDoctor d WHERE d.DoctorID = ?))")
            .arg(service);
    }
    // A clinical department's examination, when its other revenues hold no such service.
    static const struct { const char *department, *table, *key, *name; } exams[] = {
        {"LB", "BUILD_FILE..tbCoLabExam", "LabExamID", "LabExam"},     {"XR", "BUILD_FILE..tbCoXrayExam", "XrayExamID", "XrayExam"},
        {"US", "BUILD_FILE..tbCoUltraExam", "UltraExamID", "UltraExam"}, {"CT", "BUILD_FILE..tbCoCTExam", "CTExamID", "CTExam"},
        {"HS", "BUILD_FILE..tbCoHSExam", "HSExamID", "HSExam"},         {"NU", "BUILD_FILE..tbCoNucExam", "NucExamID", "NuclearExam"},
        {"PT", "BUILD_FILE..tbCoPTExam", "PTExamID", "PTExam"},         {"PA", "BUILD_FILE..tbCoRtsExam", "RTSExamID", "RTSExam"},
    };
    QString names = service;
    for (const auto &e : exams)
        if (revenueId == QLatin1StringView(e.department)) {
            names += QStringLiteral(", (SELECT x.%1 FROM %2 x WHERE x.%3 = ?)")
                         .arg(QLatin1StringView(e.name), QLatin1StringView(e.table), QLatin1StringView(e.key));
            values << itemId;
        }
    values << itemId;
    return QStringLiteral("COALESCE(%1, (SELECT s.ItemName FROM INVENTORY..tbInvMaster s WHERE s.ItemID = ?))").arg(names);
}

// One line of an assessment: hospital number, admission, name, date, item, quantity, assessment number,
// amount, user, department, requesting doctor's code and name; the clinical remarks and specimen.
db::ResultSet assessmentEntry(db::Connection &c, const db::Params &a)
{
    const QString revenue = text(a[9]).trimmed();
    const QString item = text(a[4]).trimmed();
    db::Params values{text(a[0]).trimmed(), text(a[1]).trimmed(), text(a[2]).trimmed(), stationDateTime(a[3]), item,
                      db::number::argument(a[5], QStringLiteral("quantity"), db::number::Quantity).value_or(0),
                      text(a[6]).trimmed(), db::number::argument(a[7], QStringLiteral("amount"), db::number::Money).value_or(0),
                      text(a[8]).trimmed(), revenue, text(a[10]).trimmed(), text(a[11]).trimmed()};
    const QString description = itemDescription(revenue, item, values);
    values << text(a.value(12)) << text(a.value(13)).trimmed();
    c.execute(QStringLiteral("INSERT INTO BILLING..tbCashAssessment (HospNum, IDNum, PatientName, TransDate, ItemID, Quantity, "
                             "Refnum, Amount, UserID, RevenueID, RequestDocID, RequestDocName, Description, Remarks, Specimen) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, %1, ?, ?)")
                  .arg(description),
              values);
    return {};
}

// The slip's lines for the one assessment, in the order they were entered; the rows of other
// assessments stay for the workstations printing them.
db::ResultSet printAssessment(db::Connection &c, const db::Params &a)
{
    const QString number = text(a[0]).trimmed();
    c.execute(QStringLiteral("DELETE FROM STATION..tbORAssessPrint WHERE AssessNum = ?"), {number});
    c.execute(QStringLiteral("INSERT INTO STATION..tbORAssessPrint (AssessNum, RevenueID, ItemID, Description, Quantity, Amount) "
                             "SELECT Refnum, RevenueID, ItemID, Description, Quantity, Amount FROM BILLING..tbCashAssessment "
                             "WHERE Refnum = ? AND RevokeDate IS NULL ORDER BY AssessmentID"),
              {number});
    return {};
}

// One item of a package line: hospital number, admission, name, date, item, quantity, assessment
// number, amount, user, the item's department and the package.
db::ResultSet assessmentPackageItem(db::Connection &c, const db::Params &a)
{
    c.execute(QStringLiteral("INSERT INTO STATION..tbORAssessmentPackageItems (HospNum, IDNum, PatientName, TransDate, ItemID, "
                             "Quantity, AssessNum, Amount, UserID, RevenueID, PackageID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {text(a[0]).trimmed(), text(a[1]).trimmed(), text(a[2]).trimmed(), stationDateTime(a[3]), text(a[4]).trimmed(),
               db::number::argument(a[5], QStringLiteral("quantity"), db::number::SignedQuantity).value_or(0),
               text(a[6]).trimmed(), db::number::argument(a[7], QStringLiteral("amount"), db::number::Money).value_or(0),
               text(a[8]).trimmed(), text(a[9]).trimmed(), text(a[10]).trimmed()});
    return {};
}

// The admission's assessment lines in the order they were entered: reference, patient, department, item,
// description, assessment number, quantity, requesting doctor, date, amount and status: "REVOKED",
// the cashier's receipt (or "Given") once processed, "PENDING" before.
db::ResultSet assessmentStatus(db::Connection &c, const db::Params &a)
{
    // With a page's first row and its size, only that page (a long list, the walk-ins', is read so).
    const bool page = !a.value(2).isNull() && !text(a.value(2)).trimmed().isEmpty();
    db::Params values = {text(a[0]).trimmed()};
    if (page)
        values << qMax(0LL, text(a[2]).trimmed().toLongLong()) << qMax(0LL, text(a.value(1)).trimmed().toLongLong());
    // The names quoted, so that both engines give the list the same headings.
    return c.query(QStringLiteral("SELECT AssessmentID AS \"RefNo\", PatientName AS \"Patient\", RevenueID AS \"Dept.\", "
                                  "ItemID AS \"Item #\", Description, Refnum AS \"Assessment #\", Quantity AS \"Qty\", "
                                  "RequestDocName AS \"Requested By\", TransDate AS \"Date\", Amount, "
                                  "CASE WHEN RevokeDate IS NOT NULL THEN 'REVOKED' "
                                  "WHEN ORNumber IS NOT NULL AND ORNumber <> '' THEN ORNumber ELSE 'PENDING' END AS \"Status\" "
                                  "FROM BILLING..tbCashAssessment WHERE IDNum = ? ORDER BY AssessmentID")
                       + (page ? QStringLiteral(" LIMIT ? OFFSET ?") : QString()),
                   values);
}

const QString RevokeRefusal = QStringLiteral("Sorry, you don't have access right to revoke assessments.");

// Revokes one line of the admission while the cashier has not processed it; the one row says whether
// it did (Revoked 1) or found the line revoked or processed already (0).
db::ResultSet revokeAssessment(db::Connection &c, const db::Params &a)
{
    requireRight(c, text(a[2]), QStringLiteral("22"), RevokeRefusal);
    const int revoked = c.execute(QStringLiteral("UPDATE BILLING..tbCashAssessment SET RevokeDate = ?, RevokedBy = ?, RevokeRemarks = ? "
                                                 "WHERE AssessmentID = ? AND IDNum = ? AND RevokeDate IS NULL "
                                                 "AND (ORNumber IS NULL OR ORNumber = '')"),
                                  {c.serverNow(), text(a[2]).trimmed(), text(a[3]).trimmed(),
                                   text(a[1]).trimmed().toLongLong(),
                                   text(a[0]).trimmed()});
    return db::ResultSet::fromRows({QStringLiteral("Revoked")}, {{revoked}});
}

// The items of one receipt of the admission for a cash credit memo: a blank for the picture, the item,
// its department, description, quantity and amount, the memo status ("0" none yet, "1" processed by
// the cashier, "2" pending), a blank for the selection and the pending memo's advice number. The
// station's argument names whose assessments they are; the table holds the operating room's only.
db::ResultSet patientCashCM(db::Connection &c, const db::Params &a)
{
    return c.query(QStringLiteral("SELECT '' AS \" \", a.ItemID AS \"Item Code\", a.RevenueID AS \"Dept.\", a.Description, "
                                  "a.Quantity AS Qty, a.Amount, "
                                  "CASE WHEN m.AdviceID IS NULL THEN '0' WHEN m.ProcessedDate IS NOT NULL THEN '1' ELSE '2' END AS CMStatus, "
                                  "'' AS Selected, COALESCE(m.AdviseNum, '') AS AdviseNum "
                                  "FROM BILLING..tbCashAssessment a LEFT JOIN BILLING..tbCashCMAdvise m "
                                  "ON m.ORNumber = a.ORNumber AND m.RevenueID = a.RevenueID AND m.ItemID = a.ItemID "
                                  "WHERE a.IDNum = ? AND a.ORNumber = ? AND a.RevokeDate IS NULL ORDER BY a.AssessmentID"),
                   {text(a[0]).trimmed(), text(a[2]).trimmed()});
}

// One advice line: item, advice number, receipt, patient, department, unit price, quantity, amount and
// user. An item of a receipt already on a memo is refused by the table's key.
db::ResultSet saveCMAdvise(db::Connection &c, const db::Params &a)
{
    c.execute(QStringLiteral("INSERT INTO BILLING..tbCashCMAdvise (ItemID, AdviseNum, ORNumber, PatientName, RevenueID, UnitPrice, "
                             "Quantity, Amount, UserID, TransDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {text(a[0]).trimmed(), text(a[1]).trimmed(), text(a[2]).trimmed(), text(a[3]).trimmed(), text(a[4]).trimmed(),
               db::number::argument(a[5], QStringLiteral("unit price"), db::number::Money).value_or(0),
               db::number::argument(a[6], QStringLiteral("quantity"), db::number::Quantity).value_or(0),
               db::number::argument(a[7], QStringLiteral("amount"), db::number::Money).value_or(0), text(a[8]).trimmed(),
               c.serverNow()});
    return {};
}

// The billing rows of an admission that the CDF summary classifies: the in-patient bill, or the
// out-patient bill of a visit, by admission number.
db::ResultSet billingRows(db::Connection &c, const QString &table, const QString &idNum)
{
    return c.query(QStringLiteral("SELECT RevenueID, ItemID, DrCr, LGRP, LocationID, hemorequest, Amount FROM %1 "
                                  "WHERE IDNum = ? ORDER BY BillID")
                       .arg(table),
                   {idNum.trimmed()});
}

// What has been used of the patient's CDF; Amount is Null while nothing has.
db::ResultSet utilizedCDF(db::Connection &c, const db::Params &a)
{
    return c.query(QStringLiteral("SELECT SUM(Amount) AS Amount FROM BILLING..tbParsCDFUtilized WHERE hospnum = ?"),
                   {text(a[0]).trimmed()});
}

} // namespace

void registerAssessmentProcedures(db::ProcedureRegistry &registry)
{
    QList<db::ProcedureParam> entry = params({"HospNum", "IDNum", "PatientName", "TransDate", "ItemID", "Quantity",
                                              "AssessNum", "Amount", "UserID", "RevenueID", "RequestDocID", "RequestDocName"});
    entry.append(db::optionalParam(QStringLiteral("Remarks")));
    entry.append(db::optionalParam(QStringLiteral("Specimen")));
    registry.add(QStringLiteral("STATION..sp_OR_AssessmentEntry"), entry, db::ProcAccess::Writes, assessmentEntry);
    registry.add(QStringLiteral("STATION..sp_OR_PrintAssessment"), params({"AssessNum"}), db::ProcAccess::Writes,
                 printAssessment);
    registry.add(QStringLiteral("STATION..sp_OR_AssessmentEntry_PackageItems"),
                 params({"HospNum", "IDNum", "PatientName", "TransDate", "ItemID", "Quantity", "AssessNum", "Amount",
                         "UserID", "RevenueID", "PackageID"}),
                 db::ProcAccess::Writes, assessmentPackageItem);
    QList<db::ProcedureParam> status = params({"IDNum"});
    status.append(db::optionalParam(QStringLiteral("FirstRow")));
    status.append(db::optionalParam(QStringLiteral("RowCount")));
    registry.add(QStringLiteral("STATION..sp_OR_AssessmentStatus"), status, db::ProcAccess::Reads, assessmentStatus);
    registry.add(QStringLiteral("STATION..sp_Nurse_Revoke_Assessment"), params({"IDNum", "RefNo", "UserID", "Remarks"}),
                 db::ProcAccess::Writes, revokeAssessment);
    registry.add(QStringLiteral("PATIENT_DATA..sp_Get_Patient_CashCM"), params({"IDNum", "Station", "ORNumber"}),
                 db::ProcAccess::Reads, patientCashCM);
    registry.add(QStringLiteral("BILLING..sp_billing_search_for_patient_transactions_Ulsomir"), params({"IDNum", "Consolidated"}),
                 db::ProcAccess::Reads, [](db::Connection &c, const db::Params &a) {
                     return billingRows(c, QStringLiteral("BILLING..tbBillDailyBill"), text(a[0]));
                 });
    registry.add(QStringLiteral("BILLING..sp_billing_search_for_patient_transactions_Ulsomir_Consolidated"),
                 params({"IDNum", "OPDIDNum"}), db::ProcAccess::Reads, [](db::Connection &c, const db::Params &a) {
                     return billingRows(c, QStringLiteral("BILLING..tbBillOPDailyOut"), text(a[1]));
                 });
    registry.add(QStringLiteral("BILLING..sp_Pars_Get_UtilizedCDF"), params({"HospNum"}), db::ProcAccess::Reads, utilizedCDF);
    registry.add(QStringLiteral("BILLING..spCash_SaveCMAdvise"),
                 params({"ItemID", "AdviseNum", "ORNumber", "PatientName", "RevenueID", "UnitPrice", "Quantity", "Amount", "UserID"}),
                 db::ProcAccess::Writes, saveCMAdvise);
}

} // namespace hospital_db
