/*
 * Gathers what is on file under one number in a single joined statement and splits the row into
 * optional parts. The diet look-up takes its text from that same read, while membership and
 * admission type come from a stored procedure of their own. These functions only read and keep
 * nothing between calls, so each call goes to the database again.
 */
#include "patient_queries.h"

#include "Connection.h"

namespace core {

// The three bound values are the same number, in the order of the question marks: tbPatient,
// tbPatient2, tbOutPatient. A further look-up by number needs its value added in the matching
// place.
PatientRecords patientRecords(db::Connection &c, const QString &idNum)
{
    // One row whatever is on file, so that each table's row is found, or not, on its own; the number is
    // compared with each table's own column, as each table's look-up compares it.
    db::ResultSet rs = c.query(
        QStringLiteral("SELECT a.IDNum AS AdmissionOf, a.HospNum, a.AccountNum, co.Company, a.AccountNumII, "
                       "co2.Company AS CompanyII, p2.IDNum AS SecondOf, ip.Package, d.Diet, "
                       "COALESCE(p2.transplantID, '0') AS transplantID, COALESCE(p2.dialysisID, '0') AS dialysisID, "
                       "e.Description, COALESCE(p2.VIP, 0) AS VIP, vp.Package AS VisitPackage "
                       "FROM (SELECT 1 AS One) k "
                       "LEFT OUTER JOIN PATIENT_DATA..tbPatient a ON a.IDNum = ? "
                       "LEFT OUTER JOIN BUILD_FILE..tbCoCompany co ON co.AccountNum = a.AccountNum "
                       "LEFT OUTER JOIN BUILD_FILE..tbCoCompany co2 ON co2.AccountNum = a.AccountNumII "
                       "LEFT OUTER JOIN PATIENT_DATA..tbPatient2 p2 ON p2.IDNum = ? "
                       "LEFT OUTER JOIN BUILD_FILE..tbCoADmPackage ip ON ip.PackageID = p2.PackageID "
                       "LEFT OUTER JOIN BUILD_FILE..tbCoDiet d ON d.DietID = p2.DietID "
                       "LEFT OUTER JOIN BUILD_FILE..tbExecPackageCode e ON e.PackageID = p2.PackageID "
                       "LEFT OUTER JOIN PATIENT_DATA..tbOutPatient o ON o.IDNum = ? "
                       "LEFT OUTER JOIN BUILD_FILE..tbCoADmPackage vp ON vp.PackageID = o.PackageID"),
        {idNum, idNum, idNum});
    // Both optionals start empty, so a number that is on file nowhere gives a record with no
    // holders, no second part and no visit package.
    PatientRecords records;
    if (!rs.next())
        return records;
    // A matched row cannot have a null IDNum, because the join compares it with the number; null
    // here therefore means no tbPatient row. The company would not tell this, as an account
    // without a company still gives two holders.
    if (!rs.isNull(QStringLiteral("AdmissionOf"))) {
        const QString hospNum = rs.text(QStringLiteral("HospNum"));
        records.holders = AccountHolderRows{
            {hospNum, rs.text(QStringLiteral("AccountNum")), rs.text(QStringLiteral("Company"))},
            {hospNum, rs.text(QStringLiteral("AccountNumII")), rs.text(QStringLiteral("CompanyII"))}};
    }
    // COALESCE yields "0" for the codes and 0 for VIP even when tbPatient2 has no row, so only
    // SecondOf shows whether the row exists.
    if (!rs.isNull(QStringLiteral("SecondOf")))
        records.second = PatientRecords::Second{rs.text(QStringLiteral("Package")),
                                                rs.text(QStringLiteral("Diet")),
                                                rs.text(QStringLiteral("transplantID")),
                                                rs.text(QStringLiteral("dialysisID")),
                                                rs.text(QStringLiteral("Description")),
                                                rs.flag(QStringLiteral("VIP"))};
    // Read outside both tests, since a number may have a tbOutPatient row and neither of the
    // others.
    records.visitPackage = rs.text(QStringLiteral("VisitPackage"));
    return records;
}

QString admissionDiet(db::Connection &c, const QString &idNum)
{
    const std::optional<PatientRecords::Second> second = patientRecords(c, idNum).second;
    return second ? second->diet : QString();
}

std::optional<Membership> admissionMembership(db::Connection &c, const QString &idNum)
{
    db::ResultSet rs = c.call(QStringLiteral("STATION..sp_Get_Patient_ADMTypeMembership"), {idNum});
    if (!rs.next())
        return std::nullopt;
    return Membership{rs.text(QStringLiteral("Membership")), rs.text(QStringLiteral("ADMType"))};
}

} // namespace core
