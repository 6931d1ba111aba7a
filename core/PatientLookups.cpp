/*
 * Answers questions about patients, visits and doctors with bound-parameter queries on the
 * session's connection, mostly through two helpers that read one text or test for a row. The
 * failure policy comes from the wrapper: a bare query throws, while quietly and withErrorBox turn
 * a failure into the default passed as their last argument. Several look-ups pick the visit or the
 * admission table by the number's suffix. LoadPatientSpecialStatus and LoadPayServiceType also
 * write to the session's current patient, and the second needs its HospNum set beforehand.
 */
#include "PatientLookups.h"

#include "Connection.h"
#include "DbError.h"
#include "LookupFailure.h"
#include "MessageBox.h"
#include "PatientContext.h"
#include "Session.h"
#include "modGlobals.h"
#include "patient_queries.h"

#include <exception>

namespace core {

namespace {

// The first column of the first row as text; empty for a Null or no row.
QString firstText(const QString &sql, const db::Params &params)
{
    db::ResultSet rs = connection().query(sql, params);
    return rs.next() ? rs.text(0) : QString();
}

// The answer is whether a row came back; its columns are not read, which is why callers select the
// constant 1.
bool hasRow(const QString &sql, const db::Params &params)
{
    db::ResultSet rs = connection().query(sql, params);
    return rs.next();
}

// The admission's package for an in-patient, the visit's for any other.
QString packageOf(const PatientRecords &records, bool inPatient)
{
    // Visit and admission packages come from different records, so an in-patient without the
    // second record has no package even if a visit package was read.
    if (!inPatient)
        return records.visitPackage;
    return records.second ? records.second->package : QString();
}

} // namespace

// The caller's patient type decides here, not the number's suffix. The comparison is
// case-sensitive: "I" and " I " mean in-patient, "i" takes the visit's package.
QString GetPatientPackage(const QString &idNum, const QString &patientType)
{
    return packageOf(patientRecords(connection(), idNum.trimmed()), patientType.trimmed() == u"I");
}

// A Null or blank PackageID counts as no package, so a row with "  " gives false. A false can also
// mean that the query failed.
bool HasPatientPackage(const QString &idNum)
{
    return quietly(
        [&] {
            return hasRow(QStringLiteral("SELECT 1 FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ? "
                                         "AND PackageID IS NOT NULL AND TRIM(PackageID) <> ''"),
                          {idNum.trimmed()});
        },
        false);
}

bool IsOnPatientsMedicine(const QString &idNum)
{
    db::ResultSet rs = connection().query(
        QStringLiteral("SELECT PatientsMed FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ?"), {idNum.trimmed()});
    // The row must be fetched before the flag is read; an unknown admission stops at next() and
    // gives false.
    return rs.next() && rs.flag(QStringLiteral("PatientsMed"));
}

// The stored procedure answers by returning a row or none; its columns are not looked at.
bool IsPatientSeniorCitizen(const QString &idNum)
{
    db::ResultSet rs =
        connection().call(QStringLiteral("STATION..sp_Nurse_Check_Patient_IsSeniorCitizen"), {idNum.trimmed()});
    return rs.next();
}

QString GetPrecautions(const QString &idNum)
{
    const QString id = idNum.trimmed();
    // For example, "1204B" reads tbOutpatientHistory and "1204" reads tbPatientHistory. The
    // trimming above matters, since a trailing blank would hide the suffix.
    const QString table = IsOutpatientId(id) ? QStringLiteral("PATIENT_DATA..tbOutpatientHistory")
                                             : QStringLiteral("PATIENT_DATA..tbPatientHistory");
    try {
        // Only the table name is put into the SQL text, and it is one of two fixed literals; the
        // number itself is bound as a parameter.
        return firstText(QStringLiteral("SELECT Precautions FROM %1 WHERE IDNum = ?").arg(table), {id});
    } catch (const std::exception &e) {
        // A database error brings its message as a QString; for other exceptions what() is decoded
        // as UTF-8.
        const auto *dbError = dynamic_cast<const db::DbError *>(&e);
        const QString description = dbError ? dbError->message() : QString::fromUtf8(e.what());
        ui::showMessage(nullptr, description + QStringLiteral("\r\n\r\nPlease notify the EDP department."),
                        QStringLiteral("Warning"), ui::Icon::Critical);
        return {};
    }
}

// The number is used untrimmed for both the choice of table and the query, so callers pass it
// without blanks. COALESCE keeps visits whose RecordStatus is Null: a plain comparison of Null
// with 'R' is not true in SQL and would drop them.
QString GetActiveHospNum(const QString &idNum)
{
    if (IsOutpatientId(idNum))
        return firstText(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ? "
                                        "AND DcrDate IS NULL AND COALESCE(RecordStatus, '') <> 'R' ORDER BY IDNum"),
                         {idNum});
    return firstText(QStringLiteral("SELECT HospNum FROM PATIENT_DATA..tbPatient WHERE IDNum = ? "
                                    "AND DcrDate IS NULL ORDER BY IDNum"),
                     {idNum});
}

// The database function is selected as a single value, so a Null from it reads as empty text, the
// same as the default after a failure.
QString FindOldHospNum(const QString &hospNum)
{
    return withErrorBox(
        [&] {
            return firstText(QStringLiteral("SELECT PATIENT_DATA.dbo.fn_GetOldHospNum(?) AS OldHospNum"),
                             {hospNum.trimmed()});
        },
        QString());
}

// A false does not prove that the patient is still admitted: an unknown number and a failed query
// give it too.
bool IsPatientDischarged(const QString &idNum)
{
    return withErrorBox(
        [&] {
            return hasRow(QStringLiteral("SELECT 1 FROM PATIENT_DATA..tbPatient WHERE IDNum = ? AND DcrDate IS NOT NULL"),
                          {idNum});
        },
        false);
}

// A visit counts when it has an emergency number and its OPDStatus is not 'R'. COALESCE lets a
// Null status count as live.
bool IsERPatient(const QString &idNum)
{
    return quietly(
        [&] {
            return hasRow(QStringLiteral("SELECT 1 FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ? "
                                         "AND ERNum IS NOT NULL AND COALESCE(OPDStatus, '') <> 'R'"),
                          {idNum});
        },
        false);
}

bool IsOPDStatusOpen(const QString &idNum)
{
    db::ResultSet rs =
        connection().query(QStringLiteral("SELECT OPDStatus FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ?"), {idNum});
    // The text is compared untrimmed: " " is open, while an empty text, two blanks or Null is not.
    return rs.next() && !rs.isNull(QStringLiteral("OPDStatus")) && rs.text(QStringLiteral("OPDStatus")) == u" ";
}

// Both numbers must match the same row, and that row is open while its RecordStatus is Null or
// blank.
bool HasPendingERAdmission(const QString &hospNum, const QString &opdIdNum)
{
    return withErrorBox(
        [&] {
            return hasRow(QStringLiteral("SELECT 1 FROM PATIENT_DATA..tbER_Admitting_Communication "
                                         "WHERE HospNum = ? AND OPDIDnum = ? "
                                         "AND (RecordStatus IS NULL OR TRIM(RecordStatus) = '')"),
                          {hospNum, opdIdNum});
        },
        false);
}

QString GetConsultationComplaint(const QString &idNum)
{
    // The outer join keeps a consultation whose doctor is not on file. Ordering by ConsultationID
    // makes the row read below the one with the lowest number.
    db::ResultSet rs = connection().query(
        QStringLiteral("SELECT d.LastName, d.FirstName, c.ChiefComplaint FROM doctors..Consultation c "
                       "LEFT OUTER JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = c.DoctorID "
                       "WHERE c.IdNum = ? ORDER BY c.ConsultationID"),
        {idNum});
    if (!rs.next())
        return {};
    // With doctor Cruz, Ana and complaint Fever this gives "(DR. Cruz, Ana-Fever)" and a line
    // break.
    return QStringLiteral("(DR. ") + rs.text(QStringLiteral("LastName")) + QStringLiteral(", ")
           + rs.text(QStringLiteral("FirstName")) + u'-' + rs.text(QStringLiteral("ChiefComplaint"))
           + QStringLiteral(")\r\n");
}

QString GetChiefComplaint(const QString &chiefComplaintId)
{
    // A blank code returns before the connection is used, so it cannot raise the error box. Other
    // codes are bound as given, untrimmed.
    if (chiefComplaintId.trimmed().isEmpty())
        return {};
    return withErrorBox(
        [&] {
            return firstText(QStringLiteral("SELECT ChiefComplaint FROM BUILD_FILE..tbCoChiefComplaint "
                                            "WHERE ChiefComplaintID = ? ORDER BY ChiefComplaintID"),
                             {chiefComplaintId});
        },
        QString());
}

QString GetDoctorName(const QString &doctorId)
{
    db::ResultSet rs = connection().query(
        QStringLiteral("SELECT LastName, FirstName, MiddleName FROM BUILD_FILE..tbCoDoctor WHERE DoctorID = ?"),
        {doctorId.trimmed()});
    if (!rs.next())
        return {};
    // A doctor without a middle (or first) name still has a name.
    QString name = rs.text(QStringLiteral("LastName")) + QStringLiteral(", ") + rs.text(QStringLiteral("FirstName"));
    // Testing for Null keeps a blank from being added at the end: "Cruz, Ana" without a middle
    // name, "Cruz, Ana Reyes" with one.
    if (!rs.isNull(QStringLiteral("MiddleName")))
        name += u' ' + rs.text(QStringLiteral("MiddleName"));
    return name;
}

// The parameters are bound in the order of the SQL, doctor first, which is the reverse of the
// argument order. Both must match one row. An exception passes through, so a caller inside a
// transaction can roll back.
bool isDoctorUser(db::Connection &c, const QString &userId, const QString &doctorId)
{
    return c.query(QStringLiteral("SELECT 1 FROM BUILD_FILE..tbCoDoctor WHERE DoctorID = ? AND UserID = ?"), {doctorId, userId})
        .next();
}

// The image table is searched by table name, column name and key together, so an image stored for
// another column under the same key does not count.
bool hasDoctorSignature(db::Connection &c, const QString &idKey)
{
    return c.query(QStringLiteral("SELECT 1 FROM BUILD_FILE..tbDBImage WHERE TableName = ? AND FieldName = ? AND IDKey = ?"),
                   {QStringLiteral("tbCoDoctor"), QStringLiteral("Signature"), idKey})
        .next();
}

// Wraps the connection-taking version for use outside a transaction; after the error box the
// answer is false, as if the user were not that doctor.
bool IsDoctorUser(const QString &userId, const QString &doctorId)
{
    return withErrorBox([&] { return isDoctorUser(connection(), userId, doctorId); }, false);
}

// A failed query gives false, which a caller cannot tell from a missing signature.
bool HasDoctorSignature(const QString &idKey)
{
    return withErrorBox([&] { return hasDoctorSignature(connection(), idKey); }, false);
}

// One read of the patient's records supplies the codes, the VIP flag and the packages; only the
// senior-citizen check asks the database again. The codes go to the current patient first, then
// the caption is assembled, and the names are derived from the codes last.
void LoadPatientSpecialStatus(const QString &idNum, ChartCaption &caption)
{
    const PatientRecords records = patientRecords(connection(), idNum);
    // Leaving before the first assignment keeps the former codes, names and caption as they were.
    if (!records.second)
        return;
    const PatientRecords::Second &status = *records.second;
    PatientContext &patient = session().CurrentPatient;
    patient.TransplantID = status.transplantID;
    patient.DialysisID = status.dialysisID;
    const QString executivePackage = status.executivePackage.trimmed();

    // Every run starts again from the chart's base caption, so a second run does not repeat the notes.
    QString text = caption.base;
    if (!executivePackage.isEmpty())
        text = QStringLiteral(" Executive Package Type : ") + executivePackage;
    // Trimming before a note is added keeps the gap fixed: here ten blanks stand between the text
    // so far and the note, whatever blanks it ended with.
    if (status.vip)
        text = text.trimmed() + QString(10, u' ') + QStringLiteral("( Patient is Tag As VIP PATIENT )");
    if (IsPatientSeniorCitizen(idNum))
        text = text.trimmed() + QStringLiteral(" ( Patient is Senior Citizen )");
    // The suffix picks the source here: "1204B" takes the visit's package, "1204" the admission's.
    const QString package = packageOf(records, !IsOutpatientId(idNum)).trimmed();
    if (!package.isEmpty())
        text = text.trimmed() + QStringLiteral("Executive Package Type : ") + package;
    // The caption is assigned once, after the queries and the assembly are done, so an exception
    // on the way leaves the old text whole.
    caption.text = text;

    // The present name goes in as the fallback, so a code without a known name leaves it standing.
    // The codes are trimmed here because the name functions compare them exactly.
    patient.TransplantText = transplantName(patient.TransplantID.trimmed(), patient.TransplantText);
    patient.DialysisText = dialysisName(patient.DialysisID.trimmed(), patient.DialysisText);
}

// Visits and admissions keep this in different columns. A visit must match both numbers; for an
// admission hospNum is not used.
QString PayServiceLabel(const QString &idNum, const QString &hospNum)
{
    if (IsOutpatientId(idNum)) {
        const QString type = firstText(
            QStringLiteral("SELECT PatientType FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ? AND HospNum = ?"), {idNum, hospNum});
        // Only the first letter of a visit's type counts, so "PX" is a pay patient; an admission's
        // class below must be exactly "P" or "S". Both tests are case-sensitive.
        if (type.startsWith(u'P'))
            return QStringLiteral("PAY PATIENT");
        if (type.startsWith(u'S'))
            return QStringLiteral("SERVICE PATIENT");
        return {};
    }
    const QString patientClass = firstText(QStringLiteral("SELECT PatientClass FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ?"), {idNum});
    if (patientClass == u"P")
        return QStringLiteral("PAY PATIENT");
    if (patientClass == u"S")
        return QStringLiteral("SERVICE PATIENT");
    return {};
}

// Compares the code as given. For example, code "2" with the current name "Transplant" returns
// "Transplant".
QString transplantName(const QString &code, const QString &current)
{
    if (code == u"0")
        return QStringLiteral("Non_Transplant");
    if (code == u"1")
        return QStringLiteral("Transplant");
    return current;
}

// An empty code matches none of the three and returns the current name unchanged.
QString dialysisName(const QString &code, const QString &current)
{
    if (code == u"0")
        return QStringLiteral("None");
    if (code == u"1")
        return QStringLiteral("Pre-Dialysis");
    if (code == u"2")
        return QStringLiteral("Post-Dialysis");
    return current;
}

void LoadPayServiceType(const QString &idNum)
{
    PatientContext &patient = session().CurrentPatient;
    // Clearing first means a failed query leaves an empty label, not the one of the patient shown
    // before.
    patient.PatientClassLabel.clear();
    ui::attempt(nullptr, [&] { patient.PatientClassLabel = PayServiceLabel(idNum, patient.HospNum); });
}

} // namespace core
