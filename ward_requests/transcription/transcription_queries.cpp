/*
 * Runs the statements that save, verify, list and revoke transcription notes on the connection the
 * caller passes in.
 */
#include "transcription_queries.h"

#include "Connection.h"
#include "ResultSet.h"
#include "ScreenRights.h"

namespace ward_requests {

void saveTranscriptionNote(db::Connection &c, const QVariantList &values)
{
    c.call(QStringLiteral("STATION..sp_Nurse_SaveTranscriptionNote"), values);
}

bool transcriptionStands(db::Connection &c, const QString &idNum, const QString &number, const QString &userId,
                         const QDateTime &when)
{
    // Without a number the line is found by admission, user and time, and COALESCE lets a Null and
    // an empty AssessNum both match. The time has to equal the stored TransDate.
    const QVariant found =
        number.isEmpty()
            ? c.scalar(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseTranscription "
                                      "WHERE IdNum = ? AND UserID = ? AND TransDate = ? AND COALESCE(AssessNum, '') = ''"),
                       {idNum.trimmed(), userId.trimmed(), when})
            : c.scalar(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseTranscription WHERE AssessNum = ?"), {number});
    // A count of 1 is enough, so one surviving line makes the whole save count as standing.
    return db::value::integer64(found) > 0;
}

db::ResultSet transcriptionStatus(db::Connection &c, const QString &idNum)
{
    return c.call(QStringLiteral("STATION..sp_Nurse_TranscriptionStatus"), {idNum.trimmed()});
}

void revokeTranscriptionNote(db::Connection &c, const QString &signedInUser, const QString &idNum, const QString &itemId,
                             const QString &number)
{
    // Must come before the procedure. Its result is not tested here, so a refusal has to leave by
    // an exception to stop the revoke.
    core::RequireRight(c, signedInUser, core::rights::RequestMedicines);
    c.call(QStringLiteral("STATION..sp_Nurse_RevokeTranscriptionNotes"), {idNum.trimmed(), itemId.trimmed(), number.trimmed()});
}

} // namespace ward_requests
