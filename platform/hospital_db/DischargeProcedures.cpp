/*
 * Carries a discharge order from the station that writes it, through the operating room that
 * clears it, to billing that may revoke it, and also reads pending requests and moves admissions
 * between rooms. registerDischargeProcedures ties each handler to a procedure name, and the order
 * of the parameters there is the order of the indexes the handler reads. The handlers share no
 * state in memory: they meet in the row of TBNURSEDISCHARGENOTICE for the admission. The clearing
 * has a row of its own in tbNurseDepartmentClearance, so sending an order again leaves an earlier
 * clearing as it was. Writers return an empty result, and a refusal is a thrown DbError.
 */
#include "Connection.h"
#include "DbError.h"
#include "ProcedureRegistry.h"
#include "Procedures.h"

namespace hospital_db {

namespace {

using db::param;
using db::value::text;

// The admission's discharge order with the operating room's clearing of it.
db::ResultSet checkDischargeOrder(db::Connection &c, const db::Params &a)
{
    // No row means the admission has no order; a row with Null ClearDate, UserID and ClearRemarks
    // means an order not cleared yet. The 'OR' test has to stay in the join condition: moved to
    // the WHERE it would drop the orders without a clearance row.
    return c.query(QStringLiteral("SELECT n.RECORDSTATUS AS RecordStatus, n.OrderedDate, n.BillUpTo, n.OperationDate, "
                                  "n.Procedures, n.FinalDiagnosis, n.MedicalFees, n.Remarks, n.NOTICEDATE AS Noticedate, "
                                  "n.USERID AS DischargeNurse, d.ClearDate, d.ClearedBy AS UserID, d.ClearRemarks "
                                  "FROM STATION..TBNURSEDISCHARGENOTICE n "
                                  "LEFT JOIN STATION..tbNurseDepartmentClearance d ON d.IDNum = n.IDNUM AND d.DepartmentCode = 'OR' "
                                  "WHERE n.IDNUM = ?"),
                   {text(a.at(0)).trimmed()});
}

// An order without a procedure had no operation, whatever its pickers held.
bool hadOperation(const QString &procedures)
{
    // An empty text, blanks alone and " none " all give false; "None taken" gives true, since the
    // whole trimmed text is compared.
    const QString p = procedures.trimmed();
    return !p.isEmpty() && p.compare(QLatin1String("NONE"), Qt::CaseInsensitive) != 0;
}

// The admission's one order, written whole; inserting and updating in one statement keeps two
// workstations sending the same order from both inserting.
db::ResultSet sendDischargeOrder(db::Connection &c, const db::Params &a)
{
    // Every lookup by admission here binds the trimmed number, so the key must be stored trimmed
    // as well, or the order would not be found again.
    const QString idNum = text(a.at(0)).trimmed();
    const QString procedures = text(a.at(7));
    // The operation date is kept only beside a real procedure: with "NONE" and a picked date,
    // OperationDate is stored as Null and argument 5 is dropped.
    const QVariant operation = hadOperation(procedures) ? QVariant(stationDateTime(a.at(5))) : QVariant();
    // The argument is optional, yet it is read with at(14), so the list must hold all 15 entries
    // even when the caller leaves the last ones out. Null stays Null and does not become 0.
    const QVariant autoOrderTime = a.at(14).isNull() ? QVariant() : QVariant(db::value::integer(a.at(14)));
    // The admission number is bound three times: as the key, then for the hospital number among
    // the inpatients, then among the outpatients if the first finds none. The other values follow
    // the column list, not the argument order, so RecordStatus (argument 10) comes before
    // NoticeDate (2) and UserID (1). On a conflict each column but the key is overwritten, so
    // sending a revoked order again replaces its "R" with the status sent. Argument 13 is not
    // read.
    c.execute(QStringLiteral(
                  "INSERT INTO STATION..TBNURSEDISCHARGENOTICE (IDNUM, HOSPNUM, RECORDSTATUS, NOTICEDATE, USERID, OrderedDate, "
                  "BillUpTo, OperationDate, Procedures, FinalDiagnosis, MedicalFees, Remarks, PatientName, InOut, AutoOrderTime) "
                  "VALUES (?, COALESCE((SELECT HospNum FROM PATIENT_DATA..tbPatient WHERE IDNum = ?), "
                  "(SELECT HospNum FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ?)), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                  "ON CONFLICT (IDNUM) DO UPDATE SET HOSPNUM = excluded.HOSPNUM, RECORDSTATUS = excluded.RECORDSTATUS, "
                  "NOTICEDATE = excluded.NOTICEDATE, USERID = excluded.USERID, OrderedDate = excluded.OrderedDate, "
                  "BillUpTo = excluded.BillUpTo, OperationDate = excluded.OperationDate, Procedures = excluded.Procedures, "
                  "FinalDiagnosis = excluded.FinalDiagnosis, MedicalFees = excluded.MedicalFees, Remarks = excluded.Remarks, "
                  "PatientName = excluded.PatientName, InOut = excluded.InOut, AutoOrderTime = excluded.AutoOrderTime"),
              {idNum, idNum, idNum, text(a.at(10)).trimmed(), stationDateTime(a.at(2)), text(a.at(1)).trimmed(),
               stationDateTime(a.at(3)), stationDateTime(a.at(4)), operation, procedures, text(a.at(6)), text(a.at(8)),
               text(a.at(9)), text(a.at(11)).trimmed(), text(a.at(12)).trimmed(), autoOrderTime});
    return {};
}

// Billing takes the order back: the order as it stood goes into the revocations with who revoked it,
// why and when, and the notice turns "R".
db::ResultSet revokeDischargeOrder(db::Connection &c, const db::Params &a)
{
    const QString idNum = text(a.at(0)).trimmed();
    // The copy must come before the UPDATE below, as it reads the status from the notice itself;
    // the other way round the revocation would record "R" instead of the status the order had. The
    // row count also tells whether there was an order at all. The first three values fill
    // RevokedBy, Reason and RevokeDate, and the last picks the notice.
    const int kept = c.execute(
        QStringLiteral("INSERT INTO BILLING..tbBillHBPSRevocation (IDNUM, RecordStatus, OrderedDate, BillUpTo, OperationDate, "
                       "Procedures, FinalDiagnosis, MedicalFees, Remarks, NoticeDate, DischargeNurse, RevokedBy, Reason, RevokeDate) "
                       "SELECT IDNUM, RECORDSTATUS, OrderedDate, BillUpTo, OperationDate, Procedures, FinalDiagnosis, MedicalFees, "
                       "Remarks, NOTICEDATE, USERID, ?, ?, ? FROM STATION..TBNURSEDISCHARGENOTICE WHERE IDNUM = ?"),
        {text(a.at(1)).trimmed(), text(a.at(2)), c.serverNow(), idNum});
    // Nothing has been written when this throws, because the INSERT found no notice to copy. P0002
    // is PostgreSQL's code for no data found, used here for each missing record.
    if (kept == 0)
        throw db::DbError(QStringLiteral("The admission %1 has no discharge order to revoke.").arg(idNum), QStringLiteral("P0002"));
    // The notice is marked, not deleted: dischargeOrderStatus then answers "R", and the row is
    // there for sendDischargeOrder to overwrite.
    c.execute(QStringLiteral("UPDATE STATION..TBNURSEDISCHARGENOTICE SET RECORDSTATUS = 'R' WHERE IDNUM = ?"), {idNum});
    return {};
}

// The notices billing has not forwarded yet, cleared or not, oldest first.
db::ResultSet operatingRoomNotices(db::Connection &c, const db::Params &)
{
    // The test for Null is needed because NULL <> 'Y' is not true in SQL, and a notice without a
    // status would vanish from the list. Each name part is guarded since one Null would make the
    // whole concatenation Null; a patient not found shows as ", " and a blank. The master record
    // is found by the admission's hospital number, or by the notice's own when the admission is
    // not in tbPatient. NoticeID settles the order of notices with the same time.
    return c.query(QStringLiteral(
        "SELECT COALESCE(m.LastName, '') || ', ' || COALESCE(m.FirstName, '') || ' ' || COALESCE(m.MiddleName, '') AS PatientName, "
        "p.RoomID, n.IDNUM AS IdNum, n.USERID AS DischargeNurse, n.NOTICEDATE AS Noticedate, d.ClearDate "
        "FROM STATION..TBNURSEDISCHARGENOTICE n "
        "LEFT JOIN PATIENT_DATA..tbPatient p ON p.IDNum = n.IDNUM "
        "LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = COALESCE(p.HospNum, n.HOSPNUM) "
        "LEFT JOIN STATION..tbNurseDepartmentClearance d ON d.IDNum = n.IDNUM AND d.DepartmentCode = 'OR' "
        "WHERE n.RECORDSTATUS <> 'Y' OR n.RECORDSTATUS IS NULL ORDER BY n.NOTICEDATE, n.NoticeID"));
}

// One notice with its patient, admission and the operating room's clearing.
db::ResultSet operatingRoomNotice(db::Connection &c, const db::Params &a)
{
    // All joins are outer, so a notice whose admission is not in tbPatient still gives its row,
    // with Null for AdmDate, RoomID and Doctor. The CASE keeps Doctor Null when no doctor is
    // joined. A doctor without a first name shows as the last name, a comma and a blank.
    return c.query(QStringLiteral(
                       "SELECT m.LastName AS Lastname, m.FirstName, m.MiddleName, COALESCE(p.HospNum, n.HOSPNUM) AS HospNum, "
                       "n.IDNUM AS IdNum, p.AdmDate, "
                       "CASE WHEN doc.DoctorID IS NULL THEN NULL ELSE doc.LastName || ', ' || COALESCE(doc.FirstName, '') END AS Doctor, "
                       "p.RoomID, n.NOTICEDATE AS Noticedate, n.OrderedDate, n.USERID AS DischargeNurse, n.Remarks, "
                       "d.ClearedBy AS UserID, d.ClearDate, d.ClearRemarks "
                       "FROM STATION..TBNURSEDISCHARGENOTICE n "
                       "LEFT JOIN PATIENT_DATA..tbPatient p ON p.IDNum = n.IDNUM "
                       "LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = COALESCE(p.HospNum, n.HOSPNUM) "
                       "LEFT JOIN BUILD_FILE..tbCoDoctor doc ON doc.DoctorID = p.AttendingDoctorID1 "
                       "LEFT JOIN STATION..tbNurseDepartmentClearance d ON d.IDNum = n.IDNUM AND d.DepartmentCode = 'OR' "
                       "WHERE n.IDNUM = ?"),
                   {text(a.at(0)).trimmed()});
}

// The operating room clears the patient: its clearance row, once; a second workstation clearing the
// same notice finds it cleared and is refused, as is an admission without a notice.
db::ResultSet clearForDischarge(db::Connection &c, const db::Params &a)
{
    const QString idNum = text(a.at(0)).trimmed();
    // The INSERT below never looks at the notice, so without this test it would record a clearance
    // for any admission number given.
    if (c.query(QStringLiteral("SELECT 1 FROM STATION..TBNURSEDISCHARGENOTICE WHERE IDNUM = ?"), {idNum}).next() == false)
        throw db::DbError(QStringLiteral("The admission %1 has no discharge notice to clear.").arg(idNum), QStringLiteral("P0002"));
    // There are three outcomes. Without a clearance row one is inserted and the count is 1; a row
    // whose ClearDate is still Null is filled in and the count is 1; a row already dated fails the
    // WHERE, keeps its first date, user and remarks, and the count is 0. Test and write are one
    // statement, so no other workstation can come between them.
    const int cleared = c.execute(QStringLiteral("INSERT INTO STATION..tbNurseDepartmentClearance (IDNum, DepartmentCode, ClearDate, "
                                                 "ClearedBy, ClearRemarks) VALUES (?, 'OR', ?, ?, ?) "
                                                 "ON CONFLICT (IDNum, DepartmentCode) DO UPDATE SET ClearDate = excluded.ClearDate, "
                                                 "ClearedBy = excluded.ClearedBy, ClearRemarks = excluded.ClearRemarks "
                                                 "WHERE STATION..tbNurseDepartmentClearance.ClearDate IS NULL"),
                                  {idNum, c.serverNow(), text(a.at(1)).trimmed(), text(a.at(2))});
    // Zero can only mean a clearance with a date, as the missing notice was ruled out above. P0001
    // sets this refusal apart from the P0002 of a missing record.
    if (cleared == 0)
        throw db::DbError(QStringLiteral("The patient of admission %1 is already cleared for discharge.").arg(idNum),
                          QStringLiteral("P0001"));
    return {};
}

// The status of the admission's discharge order, which the discharge waits on.
db::ResultSet dischargeOrderStatus(db::Connection &c, const db::Params &a)
{
    // An admission without an order gives no row, which is not the same as a row whose status is
    // Null.
    return c.query(QStringLiteral("SELECT RECORDSTATUS AS RecordStatus FROM STATION..TBNURSEDISCHARGENOTICE WHERE IDNUM = ?"),
                   {text(a.at(0)).trimmed()});
}

// The admission's requests that no department has processed or revoked yet.
db::ResultSet pendingRequests(db::Connection &c, const db::Params &a)
{
    // Null, an empty text and blanks all count as pending, and any other status takes the request
    // off the list. checkExamStatus uses the same test, so the two have to change together.
    return c.query(QStringLiteral("SELECT RequestNum, ItemID, RevenueID, RequestDate FROM STATION..tbNurseCommunicationFile "
                                  "WHERE IdNum = ? AND COALESCE(TRIM(RecordStatus), '') = '' ORDER BY RequestNum"),
                   {text(a.at(0)).trimmed()});
}

// Moves the admission to another room at its rate, and keeps the move among the room transfers. The
// admission is locked first, so that of two workstations moving it at once the second moves it from
// the room the first moved it to.
db::ResultSet transferRoom(db::Connection &c, const db::Params &a)
{
    const QString idNum = text(a.at(0)).trimmed();
    const QString room = text(a.at(1)).trimmed();
    const QDateTime when = stationDateTime(a.at(2));
    // The lock clause comes from the dialect and must end the statement. A discharged admission
    // does not match, so it is refused like an unknown one. This function opens no transaction of
    // its own; the lock and the two writes below depend on the one it is called in.
    db::ResultSet admission = c.query(QStringLiteral("SELECT RoomID FROM PATIENT_DATA..tbPatient WHERE IDNum = ? AND DcrDate IS NULL")
                                          + c.dialect().lockRows(),
                                      {idNum});
    if (!admission.next())
        throw db::DbError(QStringLiteral("The admission %1 is not in the hospital.").arg(idNum), QStringLiteral("P0002"));
    // An admission without a room keeps Null as the room it came from, not an empty text.
    const QVariant from = admission.isNull(QStringLiteral("RoomID")) ? QVariant() : QVariant(admission.text(QStringLiteral("RoomID")));
    db::ResultSet known = c.query(QStringLiteral("SELECT RoomID FROM BUILD_FILE..tbCoRoom WHERE RoomID = ?"), {room});
    if (!known.next())
        throw db::DbError(QStringLiteral("The room %1 is not on file.").arg(room), QStringLiteral("P0002"));
    // The room number as the room file has it goes into both writes, not the text the caller sent.
    const QString to = known.text(QStringLiteral("RoomID"));
    // The room it came from was read before the UPDATE below replaces it, and this row is where it
    // stays known.
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatientRoomTransfer (IDNum, TransferDate, FromRoomID, ToRoomID, UserID) "
                             "VALUES (?, ?, ?, ?, ?)"),
              {idNum, when, from, to, text(a.at(3)).trimmed()});
    // The rate is the one the caller sent in argument 4; the room file is asked only whether the
    // room exists.
    c.execute(QStringLiteral("UPDATE PATIENT_DATA..tbPatient SET RoomID = ?, RoomRate = ? WHERE IDNum = ?"),
              {to, db::value::number(a.at(4)), idNum});
    return {};
}

} // namespace

// Registration is the only link between a name and its handler: moving a parameter here without
// changing the indexes in the handler would put values into the wrong columns.
void registerDischargeProcedures(db::ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("STATION..Nurse_CheckDcrNotice"), {param(QStringLiteral("IDNum"))}, db::ProcAccess::Reads,
                 checkDischargeOrder);
    // FinalDiagnosis is argument 6 and Procedures argument 7, the reverse of their order in the
    // table. The optional parameters stand last, as arguments 13 and 14, so a call may end after
    // InOut.
    registry.add(QStringLiteral("STATION..Nurse_SendDcrNotice"),
                 {param(QStringLiteral("IDNum")), param(QStringLiteral("UserID")), param(QStringLiteral("NoticeDate")),
                  param(QStringLiteral("OrderedDate")), param(QStringLiteral("BillUpTo")), param(QStringLiteral("OperationDate")),
                  param(QStringLiteral("FinalDiagnosis")), param(QStringLiteral("Procedures")), param(QStringLiteral("MedicalFees")),
                  param(QStringLiteral("Remarks")), param(QStringLiteral("RecordStatus")), param(QStringLiteral("PatientName")),
                  param(QStringLiteral("InOut")), db::optionalParam(QStringLiteral("Reserved")),
                  db::optionalParam(QStringLiteral("AutoOrderTime"))},
                 db::ProcAccess::Writes, sendDischargeOrder);
    registry.add(QStringLiteral("BILLING..sp_Billing_RevokeHBPS"),
                 {param(QStringLiteral("IDNum")), param(QStringLiteral("UserID")), param(QStringLiteral("Reason"))},
                 db::ProcAccess::Writes, revokeDischargeOrder);
    registry.add(QStringLiteral("STATION..spOR_LoadDischargeNotice"), {}, db::ProcAccess::Reads, operatingRoomNotices);
    registry.add(QStringLiteral("STATION..spOR_LoadDischargeNoticePatient"), {param(QStringLiteral("IDNum"))}, db::ProcAccess::Reads,
                 operatingRoomNotice);
    registry.add(QStringLiteral("STATION..Nurse_CheckDischargeNotice"), {param(QStringLiteral("IDNum"))}, db::ProcAccess::Reads,
                 dischargeOrderStatus);
    registry.add(QStringLiteral("STATION..List_PendingRequest"), {param(QStringLiteral("IDNum"))}, db::ProcAccess::Reads,
                 pendingRequests);
    // The sixth argument is a flag the station always sends as "0"; a transfer is the same with either.
    registry.add(QStringLiteral("PATIENT_DATA..sp_Adm_RoomTransfer"),
                 {param(QStringLiteral("IDNum")), param(QStringLiteral("RoomID")), param(QStringLiteral("TransferDate")),
                  param(QStringLiteral("UserID")), param(QStringLiteral("RoomRate")), param(QStringLiteral("Flag"))},
                 db::ProcAccess::Writes, transferRoom);
    registry.add(QStringLiteral("STATION..spOR_ClearPatientForDischarge"),
                 {param(QStringLiteral("IDNum")), param(QStringLiteral("UserID")), param(QStringLiteral("ClearRemarks"))},
                 db::ProcAccess::Writes, clearForDischarge);
}

} // namespace hospital_db
