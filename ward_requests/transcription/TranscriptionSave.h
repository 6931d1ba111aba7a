#pragma once

#include "CommitOutcome.h"
#include "WardRequestSave.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace db {
class Connection;
}

namespace ward_requests {

// Everything one save of transcription notes sends, taken from the screen as it opened and its grid.
struct TranscriptionSave
{
    QString HospNum;
    QString IdNum;
    QString InOut;
    QString AttendingDoctorCode;
    QString EmployeeCode;
    QString StationCode;
    QString Room;
    // The complete lines, in grid order; at least one.
    QList<WardRequestLine> Lines;
};

struct SavedTranscription
{
    // The server's time that every line carries.
    QDateTime When;
    // "AS" and the number drawn from the billing counters; empty when the hospital keeps no counter row.
    QString Number;
    db::CommitResult Commit;
};

// Draws one transcription number and writes every line under it and one server time, in one
// transaction: either all stand and the counter moved once, or nothing does. A database failure throws
// after the roll-back; a commit left unanswered is settled by looking for the lines. The signed-in user
// (`EmployeeCode`, whom the lines name) must hold the right "1" the pharmacy menu was opened with.
SavedTranscription SaveTranscriptionNotes(db::Connection &connection, const TranscriptionSave &save);

} // namespace ward_requests
