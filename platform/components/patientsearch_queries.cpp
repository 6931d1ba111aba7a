/*
 * Reads patients, admissions, out-patient visits and rooms into the record types, and closes open
 * admissions. The record readers look up one key and give no value when no row matches; outer
 * joins keep a record whose codes have no description. Doctors, services and diagnoses come back
 * from the admission and visit readers as bare codes. Their names are fetched separately by the
 * batch look-ups, which take a list of codes and give a hash keyed by the upper-case code. Values
 * reach the SQL as bound parameters, so the order of each parameter list must follow the order of
 * the question marks.
 */
#include "patientsearch_queries.h"

#include "Connection.h"
#include "search_text.h"

namespace components {

namespace {

// Blank parts leave no stray comma: "1 Main St", " ", "Cebu" gives "1 Main St, Cebu".
QString joined(const QStringList &parts)
{
    QStringList present;
    for (const QString &p : parts)
        if (!p.trimmed().isEmpty())
            present.append(p.trimmed());
    return present.join(QStringLiteral(", "));
}

// " IN (?, ?, ...)" for `count` values, which are bound; an empty list matches nothing.
QString inList(qsizetype count)
{
    // Keeps at least one marker because "IN ()" is not valid SQL. The callers here return before
    // asking for a count of 0, and they pass the size of the very list they bind, so markers and
    // values agree in number.
    QStringList markers(qMax<qsizetype>(count, 1), QStringLiteral("?"));
    return QStringLiteral(" IN (") + markers.join(QStringLiteral(", ")) + u')';
}

// Trims, drops blanks and keeps the first of equal values, so "A1", " A1", "" binds a single "A1".
// The comparison minds case: "a1" and "A1" are both bound, which costs a marker but does not
// change the result.
db::Params nonEmpty(const QStringList &values)
{
    db::Params params;
    for (const QString &v : values)
        if (!v.trimmed().isEmpty() && !params.contains(v.trimmed()))
            params.append(v.trimmed());
    return params;
}

// `select` must end with the column to be matched, because the IN list is appended straight to it,
// and must give the code first and the name second. Codes that have no row are absent from the
// result, so callers need a fallback of their own.
QHash<QString, QString> namesById(db::Connection &c, const QString &select, const QStringList &ids)
{
    QHash<QString, QString> names;
    const db::Params params = nonEmpty(ids);
    // With nothing to look up, the database is not asked at all.
    if (params.isEmpty())
        return names;
    db::ResultSet rs = c.query(select + inList(params.size()), params);
    // Keys are upper-cased so that a code stored as "ab1" is found for a record that holds "AB1";
    // callers must upper-case the code before looking it up. Should two rows share a key, the
    // later one replaces the earlier.
    while (rs.next())
        names.insert(rs.text(0).toUpper(), rs.text(1));
    return names;
}

} // namespace

// The number is compared as given, without trimming. The descriptions come from outer joins, so a
// patient whose civil status, nationality, religion or company code is empty or unknown is still
// found.
std::optional<PatientData> patientRecord(db::Connection &c, const QString &hospNum)
{
    db::ResultSet rs = c.query(
        QStringLiteral("SELECT m.HospNum, m.LastName, m.FirstName, m.MiddleName, m.Sex, m.BirthDate, m.BirthPlace, "
                       "m.BloodType, m.CivilStatusID, cs.CivilStatus, m.NationalityID, n.Nationality, m.ReligionID, "
                       "r.Religion, m.HouseStreet, m.Barangay, m.Town, m.Province, m.SpouseName, m.FatherName, "
                       "m.MotherName, m.AccountNum, co.Company "
                       "FROM PATIENT_DATA..tbMaster m "
                       "LEFT OUTER JOIN BUILD_FILE..tbCoCivilStatus cs ON cs.CivilStatusID = m.CivilStatusID "
                       "LEFT OUTER JOIN BUILD_FILE..tbCoNationality n ON n.NationalityID = m.NationalityID "
                       "LEFT OUTER JOIN BUILD_FILE..tbCoReligion r ON r.ReligionID = m.ReligionID "
                       "LEFT OUTER JOIN BUILD_FILE..tbCoCompany co ON co.AccountNum = m.AccountNum "
                       "WHERE m.HospNum = ?"),
        {hospNum});
    if (!rs.next())
        return std::nullopt;
    PatientData p;
    p.HospitalNumber = rs.text(QStringLiteral("HospNum"));
    p.Lastname = rs.text(QStringLiteral("LastName"));
    p.FirstName = rs.text(QStringLiteral("FirstName"));
    p.MiddleName = rs.text(QStringLiteral("MiddleName"));
    p.Sex = rs.text(QStringLiteral("Sex"));
    // The column is read as a date with time; only the date is kept.
    p.BirthDate = rs.dateTime(QStringLiteral("BirthDate")).date();
    p.BirthPlace = rs.text(QStringLiteral("BirthPlace"));
    p.BloodType = rs.text(QStringLiteral("BloodType"));
    // Each such pair is code, then description. The code is taken from the patient's own row, not
    // the joined table, so it survives when the look-up finds no description.
    p.CivilStatus = {rs.text(QStringLiteral("CivilStatusID")), rs.text(QStringLiteral("CivilStatus"))};
    p.Nationality = {rs.text(QStringLiteral("NationalityID")), rs.text(QStringLiteral("Nationality"))};
    p.Religion = {rs.text(QStringLiteral("ReligionID")), rs.text(QStringLiteral("Religion"))};
    p.Address.HouseStreet = rs.text(QStringLiteral("HouseStreet"));
    p.Address.Barangay = rs.text(QStringLiteral("Barangay"));
    p.Address.Town = rs.text(QStringLiteral("Town"));
    p.Address.Province = rs.text(QStringLiteral("Province"));
    // Built from the fields just filled, so it has to come after them.
    p.Address.CompleteAddress = joined({p.Address.HouseStreet, p.Address.Barangay, p.Address.Town, p.Address.Province});
    p.Spouse.SpouseName = rs.text(QStringLiteral("SpouseName"));
    p.Father.FatherName = rs.text(QStringLiteral("FatherName"));
    p.Mother.MotherName = rs.text(QStringLiteral("MotherName"));
    p.Account = {rs.text(QStringLiteral("AccountNum")), rs.text(QStringLiteral("Company"))};
    return p;
}

// The text before the first comma serves both as hospital number and as last name; the next two
// parts narrow by first and middle name, and further parts are ignored. "Cruz, Ana" gives last
// "Cruz", first "Ana" and an empty middle. The name parts apply to number matches too, so "123,
// Ana" finds only patients named Ana whose number or last name begins with "123".
QList<QStringList> patientsMatching(db::Connection &c, const QString &text)
{
    const QStringList parts = text.split(u',');
    QString last = parts.value(0).trimmed();
    // value() gives an empty text for a part that was not typed, where at() would fail on a short
    // list.
    const QString first = parts.value(1).trimmed();
    const QString middle = parts.value(2).trimmed();
    const db::Dialect &dialect = c.dialect();
    const db::Condition byNumber = dialect.startsWithFolded(QStringLiteral("FoldedHospNum"), last);
    const db::Condition byName = dialect.startsWithFolded(QStringLiteral("FoldedLastName"), last);
    // COALESCE turns a missing name into empty text; compared as NULL, the condition would not
    // hold and would drop the patient.
    const db::Condition byFirst = dialect.startsWith(QStringLiteral("COALESCE(FirstName, '')"), first);
    const db::Condition byMiddle = dialect.startsWith(QStringLiteral("COALESCE(MiddleName, '')"), middle);
    // The four conditions are filled in by a single arg() call, which does not search the inserted
    // texts for further place markers. Their parameters are joined in the same order, number,
    // last, first, middle; moving a condition in the SQL means moving its parameters too. The
    // limit is added last, after ORDER BY, so it cuts the sorted list.
    db::ResultSet rs = c.query(
        QStringLiteral("SELECT HospNum, LastName, FirstName, MiddleName, Sex, BirthDate FROM PATIENT_DATA..tbMaster "
                       "WHERE (%1 OR %2) AND %3 AND %4 ORDER BY FoldedLastName, FirstName, MiddleName, HospNum")
                .arg(byNumber.sql, byName.sql, byFirst.sql, byMiddle.sql)
            + dialect.limit(PickListRows),
        byNumber.params + byName.params + byFirst.params + byMiddle.params);
    QList<QStringList> rows;
    // The column order is fixed: number, "Last, First Middle", sex, birth date. A birth date that
    // is not valid becomes empty text.
    while (rs.next())
        rows.append({rs.text(QStringLiteral("HospNum")),
                     rs.text(QStringLiteral("LastName")) + QStringLiteral(", ") + rs.text(QStringLiteral("FirstName"))
                         + u' ' + rs.text(QStringLiteral("MiddleName")),
                     rs.text(QStringLiteral("Sex")),
                     rs.dateTime(QStringLiteral("BirthDate")).date().toString(QStringLiteral("MM/dd/yyyy"))});
    return rows;
}

// Station and accommodation are reached through the room, so an admission without a known room has
// neither, yet is still returned. The history and the cash-basis flags come from tables of their
// own and may be absent as well.
std::optional<AdmissionData> admissionRecord(db::Connection &c, const QString &idNum)
{
    db::ResultSet rs = c.query(
        QStringLiteral(
            "SELECT p.IDNum, p.HospNum, p.AdmDate, p.DcrDate, p.BillingDate, p.RoomID, r.RoomClassID, r.RoomRate, "
            "r.StationID, s.Station, r.AccomodationID, a.Accomodation, p.AccountNum, co.Company, p.HowAdmittedID, "
            "ha.HowAdmitted, p.AdmittingDoctorID, p.AttendingDoctorID1, p.AttendingDoctorID2, h.ChiefComplaint, "
            "h.AdmDiagnosis, h.AdmittingImpression, h.FinalDiagnosis, h.Procedures, h.Precautions, h.Height, h.Weight, "
            "p2.IDNum AS FlagsOf, p2.OkeyLab, p2.OkeyXray, p2.OkeyUltra, p2.OkeyPH, p2.OkeyCS, p2.OkeyCT, p2.OkeyPT, "
            "p2.OkeyHS, p2.OkeyRTS, p2.OkeyNU, p2.OkeyAU, p2.OkeyOR, p2.OkeyMammo "
            "FROM PATIENT_DATA..tbPatient p "
            "LEFT OUTER JOIN PATIENT_DATA..tbPatient2 p2 ON p2.IDNum = p.IDNum "
            "LEFT OUTER JOIN PATIENT_DATA..tbPatientHistory h ON h.IDNum = p.IDNum "
            "LEFT OUTER JOIN BUILD_FILE..tbCoRoom r ON r.RoomID = p.RoomID "
            "LEFT OUTER JOIN BUILD_FILE..tbCoStation s ON s.StationID = r.StationID "
            "LEFT OUTER JOIN BUILD_FILE..tbCoAccomodation a ON a.AccomodationID = r.AccomodationID "
            "LEFT OUTER JOIN BUILD_FILE..tbCoCompany co ON co.AccountNum = p.AccountNum "
            "LEFT OUTER JOIN BUILD_FILE..tbCoHowAdmitted ha ON ha.HowAdmittedID = p.HowAdmittedID "
            "WHERE p.IDNum = ?"),
        {idNum});
    if (!rs.next())
        return std::nullopt;
    AdmissionData a;
    a.IDNumber = rs.text(QStringLiteral("IDNum"));
    a.HospitalNumber = rs.text(QStringLiteral("HospNum"));
    a.AdmissionDate = rs.dateTime(QStringLiteral("AdmDate"));
    a.DischargeDate = rs.dateTime(QStringLiteral("DcrDate"));
    a.BillingDate = rs.dateTime(QStringLiteral("BillingDate"));
    a.Room.RoomID = rs.text(QStringLiteral("RoomID"));
    a.Room.RoomClassID = rs.text(QStringLiteral("RoomClassID"));
    a.Room.RoomRate = rs.number(QStringLiteral("RoomRate"));
    a.Room.Station = {rs.text(QStringLiteral("StationID")), rs.text(QStringLiteral("Station"))};
    a.Room.Accomodation = {rs.text(QStringLiteral("AccomodationID")), rs.text(QStringLiteral("Accomodation"))};
    a.Account = {rs.text(QStringLiteral("AccountNum")), rs.text(QStringLiteral("Company"))};
    a.HowAdmitted = {rs.text(QStringLiteral("HowAdmittedID")), rs.text(QStringLiteral("HowAdmitted"))};
    // Only the codes are set for the three doctors; doctorRefs gives the names for them in one
    // query.
    a.AdmittingDoctor.Code = rs.text(QStringLiteral("AdmittingDoctorID"));
    a.AttendingDoctor1.Code = rs.text(QStringLiteral("AttendingDoctorID1"));
    a.AttendingDoctor2.Code = rs.text(QStringLiteral("AttendingDoctorID2"));
    a.History.ChiefComplaint = rs.text(QStringLiteral("ChiefComplaint"));
    a.History.AdmittingDiagnosis = rs.text(QStringLiteral("AdmDiagnosis"));
    a.History.AdmittingImpression = rs.text(QStringLiteral("AdmittingImpression"));
    a.History.FinalDiagnosis = rs.text(QStringLiteral("FinalDiagnosis"));
    a.History.Procedures = rs.text(QStringLiteral("Procedures"));
    a.History.Precautions = rs.text(QStringLiteral("Precautions"));
    a.History.Height = rs.number(QStringLiteral("Height"));
    a.History.Weight = rs.number(QStringLiteral("Weight"));
    // Without billing's row no department is on cash basis.
    if (!rs.isNull(QStringLiteral("FlagsOf"))) {
        // Keeps three states apart: NULL, on and off. The NULL test has to come first, because
        // flag() gives just true or false. The lambda reads the current row, so it is valid only
        // while `rs` stands on it.
        const auto flag = [&rs](const char *column) {
            if (rs.isNull(QLatin1String(column)))
                return ChargeFlag::Null;
            return rs.flag(QLatin1String(column)) ? ChargeFlag::On : ChargeFlag::Off;
        };
        a.OkeyLab = flag("OkeyLab");
        a.OkeyXray = flag("OkeyXray");
        a.OkeyUltra = flag("OkeyUltra");
        a.OkeyPH = flag("OkeyPH");
        a.OkeyCS = flag("OkeyCS");
        a.OkeyCT = flag("OkeyCT");
        a.OkeyPT = flag("OkeyPT");
        a.OkeyHS = flag("OkeyHS");
        a.OkeyRTS = flag("OkeyRTS");
        a.OkeyNU = flag("OkeyNU");
        a.OkeyAU = flag("OkeyAU");
        a.OkeyOR = flag("OkeyOR");
        a.OkeyMammo = flag("OkeyMammo");
    }
    return a;
}

// A visit that exists but belongs to another patient gives no value when `hospNum` is set, the
// same answer as for an unknown visit.
std::optional<OutPatientData> outPatientRecord(db::Connection &c, const QString &idNum, const QString &hospNum)
{
    // The extra condition and the extra parameter hang on the same test, hospNum.isEmpty(). Change
    // both together, or the number of question marks and bound values will differ.
    db::ResultSet rs = c.query(
        QStringLiteral("SELECT o.IDNum, o.HospNum, o.AdmDate, o.DcrDate, o.BillingDate, o.AccountNum, co.Company, "
                       "o.OPDType, o.OPDStatus, o.RecordStatus, o.ERNum, o.PatientType, o.HowAdmittedID, ha.HowAdmitted, "
                       "o.DoctorID1, o.DoctorID2, o.DoctorID3, o.DoctorID4, o.DoctorID5, o.ServiceID1, o.ServiceID2, "
                       "o.ServiceID3, o.ServiceID4, o.ServiceID5, h.ChiefComplaints, h.Findings, h.Medications, "
                       "h.Precautions, h.Height, h.Weight, h.Diagnosis1, h.Diagnosis2, h.Diagnosis3, h.Diagnosis4, "
                       "h.Diagnosis5 "
                       "FROM PATIENT_DATA..tbOutPatient o "
                       "LEFT OUTER JOIN PATIENT_DATA..tbOutpatientHistory h ON h.IDNum = o.IDNum "
                       "LEFT OUTER JOIN BUILD_FILE..tbCoCompany co ON co.AccountNum = o.AccountNum "
                       "LEFT OUTER JOIN BUILD_FILE..tbCoHowAdmitted ha ON ha.HowAdmittedID = o.HowAdmittedID "
                       "WHERE o.IDNum = ?")
            + (hospNum.isEmpty() ? QString() : QStringLiteral(" AND o.HospNum = ?")),
        hospNum.isEmpty() ? db::Params{idNum} : db::Params{idNum, hospNum});
    if (!rs.next())
        return std::nullopt;
    OutPatientData o;
    o.IDNumber = rs.text(QStringLiteral("IDNum"));
    o.HospitalNumber = rs.text(QStringLiteral("HospNum"));
    o.AdmissionDate = rs.dateTime(QStringLiteral("AdmDate"));
    o.DischargeDate = rs.dateTime(QStringLiteral("DcrDate"));
    o.BillingDate = rs.dateTime(QStringLiteral("BillingDate"));
    o.Account = {rs.text(QStringLiteral("AccountNum")), rs.text(QStringLiteral("Company"))};
    o.OPDType = rs.text(QStringLiteral("OPDType"));
    o.OPDStatus = rs.text(QStringLiteral("OPDStatus"));
    o.RecordStatus = rs.text(QStringLiteral("RecordStatus"));
    o.ERNum = rs.text(QStringLiteral("ERNum"));
    o.PatientType = rs.text(QStringLiteral("PatientType"));
    // How the patient was admitted is stored on the visit row but kept in the history part of the
    // record, beside the fields read from the history table.
    o.OPDHistory.HowAdmitted = {rs.text(QStringLiteral("HowAdmittedID")), rs.text(QStringLiteral("HowAdmitted"))};
    o.OPDHistory.ChiefComplaint = rs.text(QStringLiteral("ChiefComplaints"));
    o.OPDHistory.Findings = rs.text(QStringLiteral("Findings"));
    o.OPDHistory.Medications = rs.text(QStringLiteral("Medications"));
    o.OPDHistory.Precautions = rs.text(QStringLiteral("Precautions"));
    o.OPDHistory.Height = rs.number(QStringLiteral("Height"));
    o.OPDHistory.Weight = rs.number(QStringLiteral("Weight"));
    // The arrays point into `o` itself, so the loop fills the record in place. Their order must
    // match the numbers in the column names.
    DoctorRef *doctors[] = {&o.Doctor1, &o.Doctor2, &o.Doctor3, &o.Doctor4, &o.Doctor5};
    CodeDescription *services[] = {&o.Service1, &o.Service2, &o.Service3, &o.Service4, &o.Service5};
    CodeDescription *diagnoses[] = {&o.OPDHistory.Diagnosis1, &o.OPDHistory.Diagnosis2, &o.OPDHistory.Diagnosis3,
                                    &o.OPDHistory.Diagnosis4, &o.OPDHistory.Diagnosis5};
    // Index 0 reads DoctorID1, ServiceID1 and Diagnosis1, index 4 those ending in 5. Only codes
    // are set; doctorRefs, serviceNames and icdDescriptions supply the texts.
    for (int i = 0; i < 5; ++i) {
        const QString n = QString::number(i + 1);
        doctors[i]->Code = rs.text(QStringLiteral("DoctorID") + n);
        services[i]->Code = rs.text(QStringLiteral("ServiceID") + n);
        diagnoses[i]->Code = rs.text(QStringLiteral("Diagnosis") + n);
    }
    return o;
}

// Gives the same room fields that admissionRecord fills, for a room on its own. A room without a
// known station or accommodation is still found, with its own codes.
std::optional<RoomInfo> roomRecord(db::Connection &c, const QString &roomId)
{
    db::ResultSet rs = c.query(QStringLiteral("SELECT r.RoomID, r.RoomClassID, r.RoomRate, r.StationID, s.Station, "
                                              "r.AccomodationID, a.Accomodation FROM BUILD_FILE..tbCoRoom r "
                                              "LEFT OUTER JOIN BUILD_FILE..tbCoStation s ON s.StationID = r.StationID "
                                              "LEFT OUTER JOIN BUILD_FILE..tbCoAccomodation a "
                                              "ON a.AccomodationID = r.AccomodationID WHERE r.RoomID = ?"),
                               {roomId});
    if (!rs.next())
        return std::nullopt;
    // The values are assigned by position, so they must follow the order in which RoomInfo
    // declares its fields.
    return RoomInfo{rs.text(QStringLiteral("RoomID")), rs.text(QStringLiteral("RoomClassID")),
                    rs.number(QStringLiteral("RoomRate")),
                    {rs.text(QStringLiteral("StationID")), rs.text(QStringLiteral("Station"))},
                    {rs.text(QStringLiteral("AccomodationID")), rs.text(QStringLiteral("Accomodation"))}};
}

// Works like namesById but builds the name from three columns. The hash key is the upper-case
// code, while the DoctorRef inside keeps the code as the table spells it. Unknown doctors are left
// out.
QHash<QString, DoctorRef> doctorRefs(db::Connection &c, const QStringList &doctorIds)
{
    QHash<QString, DoctorRef> doctors;
    const db::Params params = nonEmpty(doctorIds);
    if (params.isEmpty())
        return doctors;
    db::ResultSet rs = c.query(
        QStringLiteral("SELECT DoctorID, LastName, FirstName, MiddleName FROM BUILD_FILE..tbCoDoctor WHERE DoctorID")
            + inList(params.size()),
        params);
    while (rs.next()) {
        // The last trim removes the blank left by a missing middle name: "Cruz", "Ana", "" gives
        // "Cruz, Ana".
        const QString name = rs.text(QStringLiteral("LastName")).trimmed() + QStringLiteral(", ")
                             + rs.text(QStringLiteral("FirstName")).trimmed() + u' '
                             + rs.text(QStringLiteral("MiddleName")).trimmed();
        doctors.insert(rs.text(QStringLiteral("DoctorID")).toUpper(),
                       DoctorRef{rs.text(QStringLiteral("DoctorID")), name.trimmed()});
    }
    return doctors;
}

// Look up the result with the upper-case service code; see namesById.
QHash<QString, QString> serviceNames(db::Connection &c, const QStringList &serviceIds)
{
    return namesById(c, QStringLiteral("SELECT ServiceID, Service FROM BUILD_FILE..tbCoService WHERE ServiceID"),
                     serviceIds);
}

// Keyed by the upper-case diagnosis code, so it fits the codes that outPatientRecord leaves in the
// visit's history.
QHash<QString, QString> icdDescriptions(db::Connection &c, const QStringList &codes)
{
    return namesById(c, QStringLiteral("SELECT code, Description FROM BUILD_FILE..tbicddiagmain WHERE code"), codes);
}

// The test for an open admission is part of the UPDATE, so no separate read is needed and a second
// discharge cannot overwrite the first one's date, user or room. A result of 0 means either that
// the admission was already discharged or that the number is unknown; the caller cannot tell
// which.
int dischargeAdmission(db::Connection &c, const QString &idNum, const QDateTime &dischargeDate, const QString &result,
                       const QString &disposition, const QString &user, const QString &room, const QString &doctor)
{
    return c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET DcrDate = ?, ResultID = ?, DispositionID = ?, "
                                    "DischargedBy = ?, DischargeRoomID = ?, DischargeDoctorID = ? "
                                    "WHERE IDNum = ? AND DcrDate IS NULL"),
                     {dischargeDate, result, disposition, user, room, doctor, idNum});
}

} // namespace components
