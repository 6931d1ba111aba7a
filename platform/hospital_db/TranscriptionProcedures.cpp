/*
 * Stores, lists and revokes medicine transcription lines in one table, where a line's state is its
 * Status text and a null or blank Status means pending. Saving inserts a line without naming a
 * Status, listing turns the blank into PENDING, and revoking changes only lines that are still
 * blank. The registration function at the end ties each handler to its procedure name and
 * parameter list; the handlers then read their arguments by position, so list and indexes must
 * stay in step.
 */
#include "Connection.h"
#include "DbError.h"
#include "NumberReading.h"
#include "ProcedureRegistry.h"
#include "Procedures.h"

namespace hospital_db {

namespace {

using db::value::text;

// One medicine transcribed for the pharmacy, pending until the pharmacy processes it (its charge
// reference, "OR" and a number, becomes the status) or the ward revokes it.
db::ResultSet saveTranscriptionNote(db::Connection &c, const db::Params &a)
{
    // Both values are tested after trimming, so one made only of spaces is refused too, and
    // nothing has been written when the error is thrown.
    if (text(a[1]).trimmed().isEmpty() || text(a[3]).trimmed().isEmpty())
        throw db::DbError(QStringLiteral("A transcription needs its admission and its item."), QStringLiteral("23502"));
    // The columns, the placeholders and a[0] to a[19] run in the same order, so a new column has
    // to be added at the same place in all three and in the registered names. The identifiers are
    // stored trimmed because the list and the revocation compare them with trimmed arguments.
    c.execute(QStringLiteral("INSERT INTO STATION..tbNurseTranscription (HospNum, IdNum, PatientType, ItemID, Amount, Quantity, "
                             "DosageID, SectionID, TransDate, RevenueID, RequestDocID, Reserved2, UserID, Remarks, "
                             "Description, StationID, Flag, IsGeneric, AssessNum, RoomID) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {text(a[0]).trimmed(), text(a[1]).trimmed(), text(a[2]).trimmed(), text(a[3]).trimmed(),
               db::number::leading(text(a[4])), db::number::leading(text(a[5])), text(a[6]).trimmed(), text(a[7]),
               stationDateTime(a[8]), text(a[9]).trimmed(), text(a[10]).trimmed(), text(a[11]), text(a[12]).trimmed(),
               text(a[13]), text(a[14]), text(a[15]).trimmed(), text(a[16]).trimmed(), text(a[17]).trimmed(),
               text(a[18]).trimmed(), text(a[19]).trimmed()});
    return db::ResultSet();
}

// Every transcription line of the admission in the order written, under the status list's headings.
db::ResultSet transcriptionStatus(db::Connection &c, const db::Params &a)
{
    // The left join keeps a line whose HospNum has no master row; its patient name then reads just
    // ", ".
    return c.query(QStringLiteral(
                       "SELECT t.TransNum AS \"TRANSNUM\", "
                       "TRIM(COALESCE(m.LastName, '')) || ', ' || TRIM(COALESCE(m.FirstName, '')) AS \"PATIENT NAME\", "
                       "t.ItemID AS \"CODE\", t.Description AS \"DESCRIPTION\", t.AssessNum AS \"ASSESS #\", "
                       "t.Amount AS \"AMOUNT\", "
                       "CASE WHEN COALESCE(TRIM(t.Status), '') = '' THEN 'PENDING' ELSE t.Status END AS \"STATUS\" "
                       "FROM STATION..tbNurseTranscription t "
                       "LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = t.HospNum "
                       "WHERE t.IdNum = ? ORDER BY t.TransNum"),
                   {text(a[0]).trimmed()});
}

// Revokes the item's pending lines under the transcription number; the test and the change are one
// statement, so a line the pharmacy processed meanwhile stays processed and the caller hears so.
db::ResultSet revokeTranscriptionNotes(db::Connection &c, const db::Params &a)
{
    // An empty third argument matches lines with a null or empty AssessNum. One call can revoke
    // several lines: with two pending and one processed, the two change and no error is raised.
    // Repeating the call changes none and throws, as does a key that matches nothing.
    if (c.execute(QStringLiteral("UPDATE STATION..tbNurseTranscription SET Status = 'REVOKED', RevokedDate = GETDATE() "
                                 "WHERE IdNum = ? AND ItemID = ? AND COALESCE(AssessNum, '') = ? "
                                 "AND COALESCE(TRIM(Status), '') = ''"),
                  {text(a[0]).trimmed(), text(a[1]).trimmed(), text(a[2]).trimmed()})
        == 0)
        throw db::DbError(QStringLiteral("The transcription is no longer pending."), QStringLiteral("P0001"));
    return db::ResultSet();
}

} // namespace

void registerTranscriptionProcedures(db::ProcedureRegistry &registry)
{
    QList<db::ProcedureParam> saved;
    // The order here fixes the positions the save handler reads: ItemID is a[3], TransDate a[8],
    // RoomID a[19].
    for (const char *name : {"HospNum", "IDNum", "PatientType", "ItemID", "Amount", "Quantity", "DosageID", "SectionID",
                             "TransDate", "RevenueID", "RequestDocID", "Reserved2", "UserID", "Remarks", "Description",
                             "StationID", "Flag", "IsGeneric", "AssessNum", "RoomID"})
        saved.append(db::param(QString::fromLatin1(name)));
    registry.add(QStringLiteral("STATION..sp_Nurse_SaveTranscriptionNote"), saved, db::ProcAccess::Writes, saveTranscriptionNote);
    registry.add(QStringLiteral("STATION..sp_Nurse_TranscriptionStatus"), {db::param(QStringLiteral("IDNum"))},
                 db::ProcAccess::Reads, transcriptionStatus);
    registry.add(QStringLiteral("STATION..sp_Nurse_RevokeTranscriptionNotes"),
                 {db::param(QStringLiteral("IDNum")), db::param(QStringLiteral("ItemID")), db::param(QStringLiteral("AssessNum"))},
                 db::ProcAccess::Writes, revokeTranscriptionNotes);
}

} // namespace hospital_db
