#include "Connection.h"
#include "NumberReading.h"
#include "ProcedureRegistry.h"
#include "Procedures.h"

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
// the doctor of a fee.
QString itemDescription(db::Connection &c, const QString &revenueId, const QString &itemId)
{
    db::ResultSet service = c.query(QStringLiteral("SELECT OtherRevenue FROM BUILD_FILE..tbCoOtherRevenue "
                                                   "WHERE OtherSectionID = ? AND OtherRevenueID = ?"),
                                    {revenueId, itemId});
    if (service.next())
        return service.text(QStringLiteral("OtherRevenue"));
    if (revenueId == u"MD") {
        db::ResultSet doctor = c.query(QStringLiteral("SELECT LastName, FirstName FROM BUILD_FILE..tbCoDoctor WHERE DoctorID = ?"),
                                       {itemId});
        if (doctor.next())
            return doctor.text(QStringLiteral("LastName")).trimmed() + QStringLiteral(", ")
                   + doctor.text(QStringLiteral("FirstName")).trimmed();
        return {};
    }
    db::ResultSet stock = c.query(QStringLiteral("SELECT ItemName FROM INVENTORY..tbInvMaster WHERE ItemID = ?"), {itemId});
    return stock.next() ? stock.text(QStringLiteral("ItemName")) : QString();
}

// One line of an assessment: hospital number, admission, name, date, item, quantity, assessment number,
// amount, user, department, requesting doctor's code and name; the clinical remarks and specimen.
db::ResultSet assessmentEntry(db::Connection &c, const db::Params &a)
{
    const QString revenue = text(a[9]).trimmed();
    const QString item = text(a[4]).trimmed();
    c.execute(QStringLiteral("INSERT INTO BILLING..tbCashAssessment (HospNum, IDNum, PatientName, TransDate, ItemID, Quantity, "
                             "Refnum, Amount, UserID, RevenueID, RequestDocID, RequestDocName, Description, Remarks, Specimen) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {text(a[0]).trimmed(), text(a[1]).trimmed(), text(a[2]).trimmed(), stationDateTime(a[3]), item,
               db::number::argument(a[5], QStringLiteral("quantity"), db::number::Quantity).value_or(0),
               text(a[6]).trimmed(), db::number::argument(a[7], QStringLiteral("amount"), db::number::Money).value_or(0),
               text(a[8]).trimmed(), revenue, text(a[10]).trimmed(), text(a[11]).trimmed(), itemDescription(c, revenue, item),
               text(a.value(12)), text(a.value(13)).trimmed()});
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
}

} // namespace hospital_db
