#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantList>

namespace db {
class Connection;
class ResultSet;
}

namespace ward_requests {

// Writes one transcription line: the save procedure's 20 values in order.
void saveTranscriptionNote(db::Connection &c, const QVariantList &values);
// Some line of the save stands: by its transcription number, or, when the save had none, by the
// admission, the user and the time of the save.
bool transcriptionStands(db::Connection &c, const QString &idNum, const QString &number, const QString &userId,
                         const QDateTime &when);

// The admission's transcription lines, in the status list's column order from TRANSNUM to STATUS.
db::ResultSet transcriptionStatus(db::Connection &c, const QString &idNum);
// Revokes the admission's line of the item under the transcription number while it is pending, for a
// signed-in user who holds the right "1" the pharmacy menu was opened with (refused with the menu's
// words, nothing revoked).
void revokeTranscriptionNote(db::Connection &c, const QString &signedInUser, const QString &idNum, const QString &itemId,
                             const QString &number);

} // namespace ward_requests
