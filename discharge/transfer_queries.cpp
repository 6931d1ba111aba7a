/*
 * Checks and carries out a patient's discharge or move to another room. A discharge takes two
 * separate calls, one that returns the first reason to refuse and one that tests the user's right
 * and hands over to the admission component. A room move tests the rights, calls the procedure and
 * commits within one transaction, then turns an unanswered commit into success or an error the
 * user can act on. Times are compared to the whole second throughout.
 */
#include "transfer_queries.h"

#include "CommitOutcome.h"
#include "Connection.h"
#include "ScreenRights.h"
#include "Transaction.h"
#include "clsAdmission.h"

#include <QLocale>

namespace discharge {

namespace {

// Drops the milliseconds: 10:15:30.750 becomes 10:15:30. Without this, two times within the same
// second could compare as different.
QDateTime toSecond(const QDateTime &when)
{
    return QDateTime(when.date(), QTime(when.time().hour(), when.time().minute(), when.time().second()));
}

// Tells whether the move is in the database by looking for its admission, time, target room and
// user together. The time is cut to the second because the text sent to the procedure carries no
// finer part.
bool transferStands(db::Connection &c, const RoomTransfer &t)
{
    return c.query(QStringLiteral("SELECT 1 FROM PATIENT_DATA..tbPatientRoomTransfer WHERE IDNum = ? AND TransferDate = ? "
                                  "AND ToRoomID = ? AND UserID = ?"),
                   {t.IdNum.trimmed(), toSecond(t.When), t.RoomID.trimmed(), t.UserID.trimmed()})
        .next();
}

} // namespace

bool isValidDischargeDate(const QDateTime &admission, const QDateTime &discharge, const QDateTime &serverDate)
{
    // An admission at 10:15:30.900 and a discharge at 10:15:30.000 pass, since both count as
    // 10:15:30.
    const QDateTime d = toSecond(discharge);
    return toSecond(admission) <= d && d <= toSecond(serverDate);
}

std::optional<QString> dischargeRefusal(db::Connection &c, const DischargeAttempt &a)
{
    // No row means that no discharge notice was found, which gets a different message from a
    // notice that has not yet reached status P. Just the first row is examined.
    db::ResultSet notice = c.call(QStringLiteral("STATION..Nurse_CheckDischargeNotice"), {a.IdNum});
    if (!notice.next())
        return QStringLiteral("You are not allowed to discharge this patient. Please process/send first the Discharge Order to Billing Dept.");
    if (notice.text(QStringLiteral("RecordStatus")).trimmed() != u"P")
        return QStringLiteral("You are not allowed to discharge this patient. Wait for the Billing to print the Processing Sheet.");
    if (!isValidDischargeDate(a.AdmissionDate, a.DischargeDate, a.ServerDate))
        return QStringLiteral("Please enter a valid discharge date.");
    // The content of the rows does not matter; a single one is enough to refuse.
    if (c.call(QStringLiteral("STATION..List_PendingRequest"), {a.IdNum}).next())
        return QStringLiteral("Patient Has Pending Request(s)! Can't Discharge this Patient.");
    if (a.ResultCode.isEmpty() || a.DispositionCode.isEmpty())
        return QStringLiteral("Please choose the result and the disposition.");
    return std::nullopt;
}

QString transferDateText(const QDateTime &when)
{
    // The C locale keeps the digits and the AM/PM marker independent of the station's settings.
    // The AP marker makes hh a 12-hour value, so 14:05:09 becomes " 02:05:09 PM", whose leading
    // space separates it from the date.
    return QLocale::c().toString(when.date(), QStringLiteral("MM/dd/yyyy")) + QLocale::c().toString(when.time(), QStringLiteral(" hh:mm:ss AP"));
}

void transferRoom(db::Connection &c, const RoomTransfer &t)
{
    db::Transaction tx(c);
    // Both tests throw on refusal and stand before the procedure call, so a refused user changes
    // nothing. The right is tested for whoever is signed in, the station for the user the transfer
    // is recorded under.
    core::RequireRight(c, t.SignedInUserID, core::rights::DischargeAndTransfer);
    core::RequireStationUser(c, t.UserID);
    c.call(QStringLiteral("PATIENT_DATA..sp_Adm_RoomTransfer"),
           {t.IdNum, t.RoomID, transferDateText(t.When), t.UserID, t.RoomRate, QStringLiteral("0")});
    // If the commit's answer is lost, the look-up uses the new connection it is handed, as the old
    // one may be dead. Any outcome other than the two tested below returns normally as a completed
    // move.
    const db::CommitResult commit = db::commitOrLookUp(tx, c, [&](db::Connection &fresh) { return transferStands(fresh, t); });
    if (commit.outcome == db::CommitOutcome::RolledBack)
        throw db::DbError(QStringLiteral("The database stopped answering while the patient was being transferred. Once it answered "
                                         "again, the patient was found not transferred. Please transfer the patient again."),
                          QStringLiteral("08006"), {}, db::ErrorKind::LostConnection);
    // Unlike the rolled-back case, this message does not ask for a repeat, because the move may
    // already have been made.
    if (commit.outcome == db::CommitOutcome::Unknown)
        throw db::DbError(QStringLiteral("The database stopped answering while the patient was being transferred to room %1, and "
                                         "it cannot be found out whether the transfer was made. The patient's room shows it once "
                                         "the database answers again.")
                              .arg(t.RoomID.trimmed()),
                          QStringLiteral("08006"), {}, db::ErrorKind::LostConnection);
}

bool dischargePatient(db::Connection &c, components::clsAdmission &admission, const QString &idNum, QString &dischargeDate,
                      QString &resultCode, QString &dispositionCode, const QString &employeeCode, const QString &room,
                      QString &attendingDoctorCode)
{
    // The right is tested before the component is called, for the same employee code that is
    // passed on to it. The checks of dischargeRefusal are not repeated here, so the caller has to
    // make them beforehand. The date, result, disposition and doctor are passed by non-const
    // reference, so the component can change the caller's values.
    core::RequireRight(c, employeeCode, core::rights::DischargeAndTransfer);
    return admission.DischargePatient(idNum, dischargeDate, resultCode, dispositionCode, employeeCode, room,
                                      attendingDoctorCode);
}

} // namespace discharge
