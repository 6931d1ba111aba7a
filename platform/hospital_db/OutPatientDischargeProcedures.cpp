/*
 * Records the discharge of out-patient and emergency visits, keeps remarks on emergency profiles,
 * and answers lookups of past visits and admission types. The register function at the end binds
 * each procedure name to its parameter list, its access kind and a handler above. Handlers read
 * their arguments by position, so the order of a parameter list and the indexes in its handler
 * must change together. Handlers keep no state between calls; what they share is the database,
 * reached through the connection they are given.
 */
#include "Connection.h"
#include "DbError.h"
#include "ProcedureRegistry.h"
#include "Procedures.h"

namespace hospital_db {

namespace {

using db::param;
using db::value::text;

// A code box left empty stores no code.
QVariant code(const QVariant &typed)
{
    // Text of spaces only counts as empty too, and a code that is kept loses its outer spaces.
    const QString t = text(typed).trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

// Blank text becomes NULL, so a visit can be saved with no discharge date; other text goes through
// stationDateTime.
QVariant optionalDateTime(const QVariant &typed)
{
    return text(typed).trimmed().isEmpty() ? QVariant() : QVariant(stationDateTime(typed));
}

// The discharge record of an out-patient or emergency visit: the visit's status, services, doctors and
// dates, its history (diagnoses, findings, medications, complaints) and, when the visit has an emergency
// record, how it ended and the referral. A visit that is not the patient's fails the call whole.
db::ResultSet updateOPDHistory(db::Connection &c, const db::Params &a)
{
    const QString hospNum = text(a.at(0)).trimmed();
    const QString idNum = text(a.at(1)).trimmed();
    // The values are appended in the order of the placeholders in the UPDATE below: status, ten
    // codes, two dates, the discharging user, then the two keys of the WHERE clause.
    db::Params visit{text(a.at(2)).trimmed()};
    // Arguments 3 to 7 are the five services and 8 to 12 the five doctors.
    for (int i = 3; i <= 12; ++i)
        visit.append(code(a.at(i)));
    visit << stationDateTime(a.at(21)) << optionalDateTime(a.at(22)) << text(a.at(26)).trimmed() << idNum << hospNum;
    const int updated = c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET OPDStatus = ?, ServiceID1 = ?, ServiceID2 = ?, "
                                                 "ServiceID3 = ?, ServiceID4 = ?, ServiceID5 = ?, DoctorID1 = ?, DoctorID2 = ?, "
                                                 "DoctorID3 = ?, DoctorID4 = ?, DoctorID5 = ?, AdmDate = ?, DcrDate = ?, "
                                                 "DischargedBy = ? WHERE IDNum = ? AND HospNum = ?"),
                                  visit);
    // No row matches unless both numbers belong to the same visit. Throwing here comes before the
    // history and emergency writes, so neither runs for a mismatched pair.
    if (updated == 0)
        throw db::DbError(QStringLiteral("The patient %1 has no visit %2.").arg(hospNum, idNum), QStringLiteral("P0002"));
    db::Params history{idNum};
    // Arguments 13 to 17 are the five diagnoses.
    for (int i = 13; i <= 17; ++i)
        history.append(code(a.at(i)));
    history << text(a.at(18)) << text(a.at(19)) << text(a.at(20));
    // A visit has one history row: saving again overwrites every column, so a diagnosis now left
    // blank replaces the earlier one with NULL.
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbOutpatientHistory (IDNum, Diagnosis1, Diagnosis2, Diagnosis3, Diagnosis4, "
                             "Diagnosis5, Findings, Medications, ChiefComplaints) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) "
                             "ON CONFLICT (IDNum) DO UPDATE SET Diagnosis1 = excluded.Diagnosis1, Diagnosis2 = excluded.Diagnosis2, "
                             "Diagnosis3 = excluded.Diagnosis3, Diagnosis4 = excluded.Diagnosis4, Diagnosis5 = excluded.Diagnosis5, "
                             "Findings = excluded.Findings, Medications = excluded.Medications, "
                             "ChiefComplaints = excluded.ChiefComplaints"),
              history);
    // The row count is not checked, because a visit without an emergency record simply updates
    // nothing here.
    c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbERMaster SET ERClassification = ?, ReasonofReferral = ?, ReferredTo = ? "
                             "WHERE IDNum = ? AND HospNum = ?"),
              {text(a.at(23)).trimmed(), text(a.at(24)), text(a.at(25)), idNum, hospNum});
    return {};
}

// Each call inserts a new row, so earlier remarks are not overwritten.
db::ResultSet updateERProfile(db::Connection &c, const db::Params &a)
{
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbERProfileHistory (HospNum, IDNum, UserID, Remarks, TransDate) "
                             "VALUES (?, ?, ?, ?, ?)"),
              {text(a.at(0)).trimmed(), text(a.at(1)).trimmed(), text(a.at(2)).trimmed(), text(a.at(3)), stationDateTime(a.at(4))});
    return {};
}

// The patient's emergency and out-patient visits, newest first, with the first service and doctor.
db::ResultSet pastConsultations(db::Connection &c, const db::Params &a)
{
    // The left joins keep visits that have no matching service or doctor. An unmatched doctor
    // gives a NULL name, and COALESCE stops a missing first or middle name from turning the whole
    // concatenation NULL: last name "Cruz" and first name "Ana" alone give "Cruz, Ana " with a
    // trailing space. Visits with the same admission date are ordered by descending IDNum.
    return c.query(QStringLiteral("SELECT o.IDNum, o.ERNum, o.AdmDate, s.Service, "
                                  "CASE WHEN d.DoctorID IS NULL THEN NULL ELSE d.LastName || ', ' || COALESCE(d.FirstName, '') || ' ' "
                                  "|| COALESCE(d.MiddleName, '') END AS DoctorName "
                                  "FROM PATIENT_DATA..tbOutPatient o "
                                  "LEFT JOIN BUILD_FILE..tbCoService s ON s.ServiceID = o.ServiceID1 "
                                  "LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = o.DoctorID1 "
                                  "WHERE o.HospNum = ? ORDER BY o.AdmDate DESC, o.IDNum DESC"),
                   {text(a.at(0)).trimmed()});
}

// Description first, code second: the code typed exactly, or else the types whose code begins with the
// text or whose name holds it.
db::ResultSet searchAdmissionType(db::Connection &c, const db::Params &a)
{
    const QString typed = text(a.at(0)).trimmed();
    const QString select = QStringLiteral("SELECT AdmissionType AS Description, AdmissionTypeID AS Code FROM PATIENT_DATA..tbAdmissionType ");
    // An exact code wins alone, even when it also begins other codes: with types "1" and "10",
    // typing "1" returns just the first.
    if (!typed.isEmpty()) {
        db::ResultSet exact = c.query(select + QStringLiteral("WHERE AdmissionTypeID = ?"), {typed});
        if (exact.rowCount() > 0)
            return exact;
    }
    const db::Condition code = c.dialect().startsWith(QStringLiteral("AdmissionTypeID"), typed);
    const db::Condition name = c.dialect().contains(QStringLiteral("AdmissionType"), typed);
    // The parameters are joined in the same order as the two conditions, since the placeholders
    // are matched by position.
    return c.query(select + QStringLiteral("WHERE ") + code.sql + QStringLiteral(" OR ") + name.sql
                       + QStringLiteral(" ORDER BY AdmissionType"),
                   code.params + name.params);
}

} // namespace

void registerOutPatientDischargeProcedures(db::ProcedureRegistry &registry)
{
    QList<db::ProcedureParam> history{param(QStringLiteral("HospNum")), param(QStringLiteral("IDNum")), param(QStringLiteral("OPDStatus"))};
    // Adds ServiceID1 to ServiceID5, then the doctors and the diagnoses, at positions 3 to 17
    // after the three names above.
    for (const char *group : {"ServiceID", "DoctorID", "Diagnosis"})
        for (int i = 1; i <= 5; ++i)
            history.append(param(QLatin1String(group) + QString::number(i)));
    // These nine take positions 18 (Findings) to 26 (UserID), the indexes updateOPDHistory reads;
    // a name inserted earlier would shift all that follow.
    for (const char *name : {"Findings", "Medications", "ChiefComplaints", "AdmDate", "DcrDate", "ERClassification",
                             "ReasonofReferral", "ReferredTo", "UserID"})
        history.append(param(QLatin1String(name)));
    registry.add(QStringLiteral("PATIENT_DATA..sp_OR_UpdateOPDHistory"), history, db::ProcAccess::Writes, updateOPDHistory);
    registry.add(QStringLiteral("PATIENT_DATA..sp_ER_UpdateProfile"),
                 {param(QStringLiteral("HospNum")), param(QStringLiteral("IDNum")), param(QStringLiteral("UserID")),
                  param(QStringLiteral("Remarks")), param(QStringLiteral("TransDate"))},
                 db::ProcAccess::Writes, updateERProfile);
    registry.add(QStringLiteral("PATIENT_DATA..sp_Get_ERPastConsultation"), {param(QStringLiteral("HospNum"))}, db::ProcAccess::Reads,
                 pastConsultations);
    registry.add(QStringLiteral("PATIENT_DATA..sp_Adm_SearchAdmissionType"), {param(QStringLiteral("Criteria"))},
                 db::ProcAccess::Reads, searchAdmissionType);
}

} // namespace hospital_db
