#pragma once

#include "ResultSet.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace db {
class Connection;
}

namespace chart {

// The shifts in use (Status "1"), each once, in the order the server gives them.
QStringList activeNurseShifts(db::Connection &c);

// The admission's notes: the moment, the shift, the author's name and code, and the note's number.
db::ResultSet admissionNotes(db::Connection &c, const QString &idNum);

// A new note of the admission, about the moment `at`, by `userId`; inside the caller's transaction.
void saveNurseNote(db::Connection &c, const QString &idNum, const QDateTime &at, const QString &notes,
                   const QString &shift, const QString &userId, const QString &station);

// Rewrites the shift, moment and text of note `transNum`; its author stays.
void updateNurseNote(db::Connection &c, qint64 transNum, const QString &shift, const QDateTime &at,
                     const QString &notes);

// True when note `transNum` was written by `userId`.
bool isNurseNoteAuthor(db::Connection &c, qint64 transNum, const QString &userId);
// The same check inside a transaction, holding the note until it ends: false when the note is gone or
// another nurse's.
bool lockAuthoredNurseNote(db::Connection &c, qint64 transNum, const QString &userId);

struct NurseNote
{
    QDateTime transdate;
    QString dayshift;
    QString notes;
};
// The note `transNum`, or nothing when it is not on file.
std::optional<NurseNote> nurseNote(db::Connection &c, qint64 transNum);

// Deletes note `transNum`; the number of rows deleted.
int deleteNurseNote(db::Connection &c, qint64 transNum);

} // namespace chart
