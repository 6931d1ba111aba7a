#include "Connection.h"
#include "PatientList.h"
#include "ProcedureRegistry.h"
#include "Procedures.h"

namespace hospital_db {

namespace {

// When the admission or visit `a` is charged on cash basis: an admission whose operating-room charges
// billing has put on cash, a visit that no company carries.
QString cashBasisCondition(bool visit)
{
    return visit ? QStringLiteral("(COALESCE(TRIM(a.AccountNum), '') = '' OR TRIM(a.AccountNum) = TRIM(a.HospNum))")
                 : QStringLiteral("EXISTS (SELECT 1 FROM PATIENT_DATA..tbPatient2 p2 WHERE p2.IDNum = a.IDNum AND p2.OkeyOR = 0)");
}

// The admissions ("A") or out-patient and emergency visits ("O") that may take late charges, for the
// receivable update's search: a last name matches from its beginning, hospital and admission numbers
// whole; without any of them the accounts billing has not invoiced yet. A visit revoked at registration
// is none. In the order of the folded-name index. A seventh field, "CashBasis", tells with the list
// what the cash-basis check would of each row.
db::ResultSet receivablePatients(db::Connection &c, const db::Params &args)
{
    const bool inPatients = db::value::text(args.at(0)).trimmed().compare(u"O", Qt::CaseInsensitive) != 0;
    const QString lastName = db::value::text(args.at(1)).trimmed();
    const QString hospNum = db::value::text(args.at(2)).trimmed();
    const QString idNum = db::value::text(args.at(3)).trimmed();

    QString where = inPatients ? QStringLiteral(" WHERE 1 = 1") : QStringLiteral(" WHERE COALESCE(a.RecordStatus, '') <> 'R'");
    db::Params params;
    addPatientCriteria(c.dialect(), lastName, hospNum, idNum, where, params);
    if (params.isEmpty())
        where += QStringLiteral(" AND a.InvoiceDate IS NULL");
    const QString sql =
        QStringLiteral("SELECT a.HospNum, a.IDNum, m.LastName, m.FirstName, m.MiddleName, a.AdmDate, a.DcrDate, a.BillingDate, "
                       "CASE WHEN %2 THEN 1 ELSE 0 END AS CashBasis "
                       "FROM %1 a INNER JOIN PATIENT_DATA..tbMaster m ON m.HospNum = a.HospNum")
            .arg(inPatients ? QStringLiteral("PATIENT_DATA..tbPatient") : QStringLiteral("PATIENT_DATA..tbOutPatient"),
                 cashBasisCondition(!inPatients))
        + where
        + QStringLiteral(" ORDER BY m.FoldedLastName, m.FirstName, m.MiddleName, a.AdmDate DESC, a.IDNum");
    db::ResultSet rs = c.query(sql, params);
    QList<QVariantList> rows;
    while (rs.next()) {
        QString name = rs.text(2).trimmed() + QStringLiteral(", ") + rs.text(3).trimmed();
        const QString middle = rs.text(4).trimmed();
        if (!middle.isEmpty())
            name += u' ' + middle;
        rows.append({rs.text(0), rs.text(1), name, listDate(rs.value(5)), listDate(rs.value(6)), listDate(rs.value(7)),
                     db::value::integer(rs.value(8))});
    }
    return db::ResultSet::fromRows({QStringLiteral("Hospital #"), QStringLiteral("Admission #"), QStringLiteral("Patient Name"),
                                    QStringLiteral("Admission Date"), QStringLiteral("Discharged Date"),
                                    QStringLiteral("Billing Date"), QStringLiteral("CashBasis")},
                                   rows);
}

// A row when the admission ("I") or visit ("O") is charged on cash basis.
db::ResultSet cashBasisPatient(db::Connection &c, const db::Params &args)
{
    const bool visit = db::value::text(args.at(1)).trimmed().compare(u"O", Qt::CaseInsensitive) == 0;
    return c.query(QStringLiteral("SELECT a.IDNum FROM %1 a WHERE a.IDNum = ? AND ")
                       .arg(visit ? QStringLiteral("PATIENT_DATA..tbOutPatient") : QStringLiteral("PATIENT_DATA..tbPatient"))
                       + cashBasisCondition(visit),
                   {args.at(0)});
}

} // namespace

void registerReceivableProcedures(db::ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("STATION..sp_Get_Recievable_DRPatient"),
                 {db::param(QStringLiteral("PatientType")), db::param(QStringLiteral("LastName")),
                  db::param(QStringLiteral("HospNum")), db::param(QStringLiteral("IDNum"))},
                 db::ProcAccess::Reads, receivablePatients);
    registry.add(QStringLiteral("STATION..sp_Nurse_Check_Patient_If_CashBasis"),
                 {db::param(QStringLiteral("IDNum")), db::param(QStringLiteral("PatientType"))}, db::ProcAccess::Reads,
                 cashBasisPatient);
}

} // namespace hospital_db
