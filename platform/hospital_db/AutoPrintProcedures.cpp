/*
 * Serves the automatic printing of verified results at a nurse station: one list for the
 * laboratory, one for radiology, and the update that takes a printed result off both. The lists
 * start from the same waiting table, keep the rows without a PrintedDate and add patient and exam
 * details through outer joins, so a missing detail leaves a blank and not a missing result. A
 * caller reads a list, prints, then reports the request number and department, which sets
 * PrintedDate. The SQL pieces shared by the lists expect the waiting table under the alias r.
 */
#include "Connection.h"
#include "ProcedureRegistry.h"
#include "Procedures.h"

namespace hospital_db {

namespace {

db::ProcedureParam p(const char *name) { return db::param(QString::fromLatin1(name)); }

// A date and time as the lists take it, to the second: "yyyy-MM-dd hh:mm:ss"; empty for Null.
QString listStamp(const QVariant &value)
{
    // A Null date comes back invalid and ends as an empty string on the next line.
    const QDateTime t = db::value::dateTime(value);
    // Hours run from 00 to 23 here, with the year first, so these texts sort in time order:
    // "2024-03-05 14:07:09".
    return t.isValid() ? t.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) : QString();
}

// Builds a name from the current row of `rs`. The column names are arguments so that one row can
// yield the patient, the attending doctor and the radiologist.
QString fullName(const db::ResultSet &rs, const char *last, const char *first, const char *middle)
{
    const QString l = rs.text(QString::fromLatin1(last)).trimmed();
    const QString f = rs.text(QString::fromLatin1(first)).trimmed();
    const QString m = rs.text(QString::fromLatin1(middle)).trimmed();
    // Both are empty when an outer join found no person; without this test the list would show a
    // lone comma.
    if (l.isEmpty() && f.isEmpty())
        return QString();
    // "Cruz", "Ana" and "L" give "Cruz, Ana L"; without a middle name no space is left at the end.
    return (l + QStringLiteral(", ") + f + (m.isEmpty() ? QString() : u' ' + m)).trimmed();
}

// The patient's and the admission's columns both lists select.
const char *const patientJoins =
    "LEFT JOIN PATIENT_DATA..tbPatient a ON a.IDNum = r.IdNum "
    "LEFT JOIN PATIENT_DATA..tbOutPatient o ON o.IDNum = r.IdNum "
    "LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = COALESCE(a.HospNum, o.HospNum) ";

// The waiting result's request number (an integer) in the results' own text type, so that their
// request-number index serves the match rather than every result being read for each waiting row.
QString requestNumText(const db::Connection &c)
{
    // Returns a piece of SQL, not a value, written for the engine in use; it is placed in the
    // query text and relies on the alias r.
    return c.dialect().asText(QStringLiteral("r.RequestNum"));
}

// Station: the verified laboratory results of its requests not printed yet, oldest first. Columns by
// position: patient, exam, verified (date and time), charge slip, request number, admission.
db::ResultSet labAutoPrint(db::Connection &c, const db::Params &args)
{
    // %1 takes the patient joins, which end in a space so that the next join can follow directly,
    // and %2 the request number as text. Rows without a request number are left out: the update
    // that marks a result printed matches on that number, so such a row could not be taken off the
    // list again.
    db::ResultSet rs = c.query(
        QStringLiteral("SELECT m.LastName, m.FirstName, m.MiddleName, COALESCE(e.LabExam, r.ItemID) AS Exam, r.VerifiedDate, "
                       "l.Reference, r.RequestNum, r.IdNum FROM STATION..tbNurseResultsAutoPrint r %1"
                       "LEFT JOIN BUILD_FILE..tbCoLabExam e ON e.LabExamID = r.ItemID "
                       "LEFT JOIN LABORATORY..TBLABLOGBOOK l ON l.RequestNum = %2 AND l.IdNum = r.IdNum "
                       "WHERE r.StationID = ? AND r.RevenueID = 'LB' AND r.PrintedDate IS NULL AND r.RequestNum IS NOT NULL "
                       "ORDER BY r.VerifiedDate, r.AutoPrintID")
            .arg(QLatin1String(patientJoins), requestNumText(c)),
        {db::value::text(args.at(0)).trimmed()});
    QList<QVariantList> rows;
    while (rs.next())
        rows.append({fullName(rs, "LastName", "FirstName", "MiddleName"), rs.text(QStringLiteral("Exam")),
                     listStamp(rs.value(QStringLiteral("VerifiedDate"))), rs.text(QStringLiteral("Reference")),
                     rs.text(QStringLiteral("RequestNum")), rs.text(QStringLiteral("IdNum"))});
    // The headings match the values appended above by position; the charge slip is the logbook's
    // Reference, blank when the logbook has no entry for the request and admission.
    return db::ResultSet::fromRows({QStringLiteral("Patient Name"), QStringLiteral("Examination"), QStringLiteral("Verified"),
                                    QStringLiteral("Charge Slip"), QStringLiteral("Request No."), QStringLiteral("Admission No.")},
                                   rows);
}

// What differs between the radiology departments, so that one query serves them. The table and
// column names are spliced into the SQL text and cannot be bound, so they must come from the
// constants below and not from a caller's argument.
struct RadiologyKind
{
    // The number the caller passes to choose the department.
    int kind;
    // The RevenueID of the waiting rows; this one is bound as a value.
    const char *revenue;
    // Result table, joined as t for the transaction date, control number and radiologist.
    const char *results;
    // Exam catalogue, joined as x.
    const char *catalogue;
    // The catalogue's code column, matched with the waiting row's ItemID.
    const char *key;
    // The catalogue's column holding the exam's name; the item code is shown where it is Null.
    const char *name;
};

// A further kind needs one more row here, provided its result table has the columns the query
// reads: ResultID, Requestnum, TransDate, ControlNum and RadCode.
const RadiologyKind radiologyKinds[] = {
    {1, "XR", "RADIOLOGY..tbXRResult", "BUILD_FILE..tbCoXrayExam", "XrayExamID", "XrayExam"},
    {2, "CT", "RADIOLOGY..tbCTResult", "BUILD_FILE..tbCoCTExam", "CTExamID", "CTExam"},
    {3, "US", "RADIOLOGY..tbUlResult", "BUILD_FILE..tbCoUltraExam", "UltraExamID", "UltraExam"}};

// Age in completed years as text; empty when the birth date is missing or lies after `today`.
QString age(const QVariant &birth, const QDate &today)
{
    const QDate b = db::value::dateTime(birth).date();
    if (!b.isValid() || b > today)
        return QString();
    int years = today.year() - b.year();
    // Takes one year off while this year's birthday is still ahead. Born 15 June 2000, on 14 June
    // 2024: 24 by the years, but the birthday is a day away, so 23. For a birth on 29 February,
    // addYears gives 28 February in a common year, and the age rises on that day.
    if (today < b.addYears(years))
        --years;
    return QString::number(years);
}

// Station, kind (1 X-ray, 2 CT, 3 ultrasound): the verified results of its requests not printed yet,
// oldest first. Columns by position: patient, exam, transaction date and time, control number,
// transaction number, admission, hospital number, room, sex, age, address, civil status, attending
// doctor, radiologist.
db::ResultSet radiologyAutoPrint(db::Connection &c, const db::Params &args)
{
    // Declared before the kind is checked because both ways out use these headings.
    const QStringList columns = {QStringLiteral("Patient Name"), QStringLiteral("Examination"), QStringLiteral("Trans. Date"),
                                 QStringLiteral("Control No."),  QStringLiteral("Trans. No."),  QStringLiteral("Admission No."),
                                 QStringLiteral("Hospital No."), QStringLiteral("Room"),        QStringLiteral("Sex"),
                                 QStringLiteral("Age"),          QStringLiteral("Address"),     QStringLiteral("Civil Status"),
                                 QStringLiteral("Attending Doctor"), QStringLiteral("Radiologist")};
    const int kind = db::value::integer(args.at(1));
    const RadiologyKind *k = nullptr;
    for (const RadiologyKind &candidate : radiologyKinds)
        if (candidate.kind == kind)
            k = &candidate;
    // An unknown kind gives an empty list with the usual headings, so the caller can read it like
    // any other, and no SQL is built from a null `k`.
    if (!k)
        return db::ResultSet::fromRows(columns, {});
    // The six pieces are filled in by number, not by order of appearance, and %2 is used twice.
    // The lowest ResultID counts as the first reading. Without a result row the transaction date
    // falls back to the verified date. The attending doctor is the in-patient record's, or else
    // the out-patient record's.
    db::ResultSet rs = c.query(
        QStringLiteral("SELECT m.LastName, m.FirstName, m.MiddleName, COALESCE(x.%3, r.ItemID) AS Exam, "
                       "COALESCE(t.TransDate, r.VerifiedDate) AS TransDate, t.ControlNum, r.RequestNum, r.IdNum, "
                       "m.HospNum, COALESCE(a.RoomID, '') AS RoomID, m.Sex, m.BirthDate, m.HouseStreet, m.Barangay, m.Town, "
                       "m.Province, cs.CivilStatus, ad.LastName AS AttLast, ad.FirstName AS AttFirst, "
                       "ad.MiddleName AS AttMiddle, rd.LastName AS RadLast, rd.FirstName AS RadFirst, "
                       "rd.MiddleName AS RadMiddle FROM STATION..tbNurseResultsAutoPrint r %1"
                       // Only the request's first result row: a second reading must not list the result twice.
                       "LEFT JOIN %2 t ON t.ResultID = (SELECT MIN(f.ResultID) FROM %2 f "
                       "WHERE f.Requestnum = %6) "
                       "LEFT JOIN %4 x ON x.%5 = r.ItemID "
                       "LEFT JOIN BUILD_FILE..tbCoCivilStatus cs ON cs.CivilStatusID = m.CivilStatusID "
                       "LEFT JOIN BUILD_FILE..tbCoDoctor ad ON ad.DoctorID = COALESCE(a.AttendingDoctorID1, o.DoctorID1) "
                       "LEFT JOIN BUILD_FILE..tbCoDoctor rd ON rd.DoctorID = t.RadCode "
                       "WHERE r.StationID = ? AND r.RevenueID = ? AND r.PrintedDate IS NULL AND r.RequestNum IS NOT NULL "
                       "ORDER BY r.VerifiedDate, r.AutoPrintID")
            .arg(QLatin1String(patientJoins), QLatin1String(k->results), QLatin1String(k->name),
                 QLatin1String(k->catalogue), QLatin1String(k->key), requestNumText(c)),
        {db::value::text(args.at(0)).trimmed(), QString::fromLatin1(k->revenue)});
    // Read once from the server's clock, so that all ages in the list refer to the same day and do
    // not depend on the workstation's date.
    const QDate today = c.serverNow().date();
    QList<QVariantList> rows;
    while (rs.next()) {
        // Blank parts are skipped before joining, so a missing Barangay leaves no double comma:
        // "12 Main St", "", "Town", "Province" become "12 Main St, Town, Province".
        QStringList address;
        for (const char *part : {"HouseStreet", "Barangay", "Town", "Province"})
            if (const QString t = rs.text(QString::fromLatin1(part)).trimmed(); !t.isEmpty())
                address.append(t);
        // Fourteen values in the order of `columns`. "Trans. No." is the request number, the one
        // to report back once the result is printed.
        rows.append({fullName(rs, "LastName", "FirstName", "MiddleName"), rs.text(QStringLiteral("Exam")),
                     listStamp(rs.value(QStringLiteral("TransDate"))), rs.text(QStringLiteral("ControlNum")),
                     rs.text(QStringLiteral("RequestNum")), rs.text(QStringLiteral("IdNum")),
                     rs.text(QStringLiteral("HospNum")), rs.text(QStringLiteral("RoomID")), rs.text(QStringLiteral("Sex")),
                     age(rs.value(QStringLiteral("BirthDate")), today), address.join(QStringLiteral(", ")),
                     rs.text(QStringLiteral("CivilStatus")), fullName(rs, "AttLast", "AttFirst", "AttMiddle"),
                     fullName(rs, "RadLast", "RadFirst", "RadMiddle")});
    }
    return db::ResultSet::fromRows(columns, rows);
}

} // namespace

// Adds the two lists and the update that closes their rows; only the update is registered as
// writing.
void registerAutoPrintProcedures(db::ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("STATION..sp_Nurse_Get_LabAutoPrint"), {p("StationCode")}, db::ProcAccess::Reads, labAutoPrint);
    registry.add(QStringLiteral("STATION..sp_Nurse_Get_RadiologyAutoPrint"), {p("StationCode"), p("Kind")},
                 db::ProcAccess::Reads, radiologyAutoPrint);
    // Request number, revenue: the verified result printed. The first print's date stands; a second
    // workstation printing the same result at once changes nothing.
    registry.add(QStringLiteral("STATION..sp_Comm_UpdateMasterFile"), {p("RequestNum"), p("RevenueID")},
                 db::ProcAccess::Writes, [](db::Connection &c, const db::Params &args) {
                     bool ok = false;
                     // Blank or non-numeric text leaves `ok` false; the update is then skipped, so
                     // that it does not run with the 0 that a failed conversion returns.
                     const qlonglong request = db::value::text(args.at(0)).trimmed().toLongLong(&ok);
                     // Matches on request and department, not on the item: when a request has
                     // several unprinted results in one department, they are all marked together.
                     if (ok)
                         c.execute(QStringLiteral("UPDATE STATION..tbNurseResultsAutoPrint SET PrintedDate = ? "
                                                  "WHERE RequestNum = ? AND RevenueID = ? AND PrintedDate IS NULL"),
                                   {c.serverNow(), request, db::value::text(args.at(1)).trimmed()});
                     // The result is empty whether or not a row was changed, so the caller learns
                     // nothing from it about the update.
                     return db::ResultSet();
                 });
}

} // namespace hospital_db
