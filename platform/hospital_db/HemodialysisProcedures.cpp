/*
 * Lets a station send, list and revoke its notifications to the hemodialysis unit. Each
 * notification is two rows joined by RequestID: the details in tbHemodialysisRequest and the
 * status in tbHemo_Communication, where a blank recordstatus means pending. saveRequest writes
 * both rows, revokeRequest sets the status to 'R' and dates the request, and stationRequests joins
 * them to show how each one stands.
 */
#include "Connection.h"
#include "DbError.h"
#include "ProcedureRegistry.h"
#include "Procedures.h"

namespace hospital_db {

namespace {

using db::value::text;

const QString NoLongerPending = QStringLiteral("The notification is no longer pending.");

// The notifications a station sent, newest first: the second column is the number a revoke takes.
db::ResultSet stationRequests(db::Connection &c, const db::Params &a)
{
    // A request without its communication row is not listed, while a missing patient or dialyzer
    // is tolerated: the dialyzer then shows its ID and the patient just a comma. Any status
    // besides blank and 'R' reads as RECEIVED, and a treatment code outside 0 to 3 is shown as
    // stored.
    return c.query(QStringLiteral(
                       "SELECT r.DateSent AS \"Date Sent\", r.RequestID AS \"Request No.\", "
                       "TRIM(COALESCE(m.LastName, '')) || ', ' || TRIM(COALESCE(m.FirstName, '')) AS \"Patient\", "
                       "COALESCE(d.Description, r.DialyzerID) AS \"Dialyzer\", r.Diagnosis AS \"Diagnosis\", "
                       "r.Duration AS \"Duration\", "
                       "CASE r.TreatmentType WHEN '0' THEN 'HD' WHEN '1' THEN 'HDF' WHEN '2' THEN 'SLED' "
                       "WHEN '3' THEN 'CRRT' ELSE r.TreatmentType END AS \"Treatment\", "
                       "r.ScheduleDate AS \"Schedule\", "
                       "CASE WHEN COALESCE(TRIM(h.recordstatus), '') = '' THEN 'PENDING' "
                       "WHEN h.recordstatus = 'R' THEN 'REVOKED' ELSE 'RECEIVED' END AS \"Status\", "
                       "r.IDNum AS \"Admission No.\" "
                       "FROM HEMODIALYSIS..tbHemodialysisRequest r "
                       "JOIN HEMODIALYSIS..tbHemo_Communication h ON h.RequestID = r.RequestID "
                       "LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = r.HospNum "
                       "LEFT JOIN HEMODIALYSIS..tbHemoDialyzer d ON d.DialyzerID = r.DialyzerID "
                       "WHERE r.Ward = ? ORDER BY r.DateSent DESC, r.RequestID DESC"),
                   {text(a[0]).trimmed()});
}

// The notification and its pending row for the unit, together. The unique index on the pending rows
// refuses a second pending notification of the admission, even from two workstations at once.
db::ResultSet saveRequest(db::Connection &c, const db::Params &a)
{
    db::Params values;
    // The 24 values follow the column list of the INSERT and the names registered below, so the
    // three must change together. Positions 2 and 6, DateSent and ScheduleDate, are converted to
    // times and the rest are kept as text.
    for (int i = 0; i < 24; ++i)
        values.append(i == 2 || i == 6 ? QVariant(stationDateTime(a[i])) : QVariant(text(a[i])));
    // A blank text would satisfy a NOT NULL column, so the admission (1) and the user (23) are
    // tested here. The error carries 23502, the standard code for a missing required value.
    if (text(a[1]).trimmed().isEmpty() || text(a[23]).trimmed().isEmpty())
        throw db::DbError(QStringLiteral("A notification needs its admission and its user."), QStringLiteral("23502"));
    // The generated RequestID is needed at once, as it ties the second row to this one.
    const qint64 key = c.insertReturningKey(
        QStringLiteral("INSERT INTO HEMODIALYSIS..tbHemodialysisRequest (HospNum, IDNum, DateSent, Ward, Room, "
                       "PatientClass, ScheduleDate, Duration, AccessType, DialyzerID, ConsultantID, ResidentID, "
                       "Diagnosis, Dialyzate, Heparin, Others, ProtamineSulfate, TransactionType, PatientType, "
                       "TreatmentType, PriorityLevel, BloodFlowRate, DialysateFlowRate, UserID) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        values, QStringLiteral("RequestID"));
    // The Null status is what makes the notification pending for the list and for a revoke.
    // Transdate takes the converted DateSent, so both rows carry the same time. A refusal by the
    // index comes when the request row is already inserted, and this function opens no transaction
    // of its own.
    c.execute(QStringLiteral("INSERT INTO HEMODIALYSIS..tbHemo_Communication (RequestID, idnum, Transdate, recordstatus) "
                             "VALUES (?, ?, ?, NULL)"),
              {key, text(a[1]).trimmed(), values.at(2)});
    return db::ResultSet();
}

// Revokes the notification while the unit has not taken it up; the test and the change are one
// statement, so a notification taken up meanwhile is left alone and the caller hears so.
db::ResultSet revokeRequest(db::Connection &c, const db::Params &a)
{
    bool number = false;
    const qint64 key = text(a[0]).trimmed().toLongLong(&number);
    // Text that is not a number, such as "12a", stops at the first test and runs no statement. An
    // unknown number, a notification already revoked and one already taken up all change zero
    // rows, so the caller gets the same message for each.
    if (!number || c.execute(QStringLiteral("UPDATE HEMODIALYSIS..tbHemo_Communication SET recordstatus = 'R' "
                                            "WHERE RequestID = ? AND COALESCE(TRIM(recordstatus), '') = ''"),
                             {key}) == 0)
        throw db::DbError(NoLongerPending, QStringLiteral("P0001"));
    // Reached only after the status has changed, so a refused revoke leaves no RevokedDate.
    c.execute(QStringLiteral("UPDATE HEMODIALYSIS..tbHemodialysisRequest SET RevokedDate = GETDATE() WHERE RequestID = ?"), {key});
    return db::ResultSet();
}

} // namespace

void registerHemodialysisProcedures(db::ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("HEMODIALYSIS..sp_Get_Hemodialysis_Request"), {db::param(QStringLiteral("StationID"))},
                 db::ProcAccess::Reads, stationRequests);
    QList<db::ProcedureParam> saved;
    // The order is the one saveRequest counts on: IDNum at 1, DateSent at 2, ScheduleDate at 6 and
    // UserID last, at 23. A name added in the middle would shift those positions.
    for (const char *name : {"HospNum", "IDNum", "DateSent", "Ward", "Room", "PatientClass", "ScheduleDate", "Duration",
                             "AccessType", "DialyzerID", "ConsultantID", "ResidentID", "Diagnosis", "Dialyzate", "Heparin",
                             "Others", "ProtamineSulfate", "TransactionType", "PatientType", "TreatmentType",
                             "PriorityLevel", "BloodFlowRate", "DialysateFlowRate", "UserID"})
        saved.append(db::param(QString::fromLatin1(name)));
    registry.add(QStringLiteral("HEMODIALYSIS..sp_Save_Hemodialysis_Request"), saved, db::ProcAccess::Writes, saveRequest);
    registry.add(QStringLiteral("HEMODIALYSIS..sp_Revoke_Hemodialysis_Request"), {db::param(QStringLiteral("RequestID"))},
                 db::ProcAccess::Writes, revokeRequest);
}

} // namespace hospital_db
