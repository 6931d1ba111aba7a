/*
 * Saves the lines of one transcription under one number and one server time. The lines are checked
 * first, without touching the database; then a transaction checks the user's right, draws the
 * number, writes each line and commits. The result carries the time, the number and how the commit
 * ended.
 */
#include "TranscriptionSave.h"

#include "Connection.h"
#include "Counter.h"
#include "LineValues.h"
#include "ScreenRights.h"
#include "Transaction.h"
#include "transcription_queries.h"

#include <QLocale>
#include <stdexcept>

namespace ward_requests {

namespace {

// The save procedure's 20 values of one line; the cells go as they stand.
QVariantList noteValues(const TranscriptionSave &save, const WardRequestLine &line, const QString &when, const QString &number)
{
    // The procedure takes these values by position, so their order must not change.
    return {save.HospNum,
            save.IdNum,
            save.InOut,
            line.Code,
            line.Amount,
            line.Quantity,
            line.Dosage,
            QStringLiteral(" "),
            when,
            QStringLiteral("PH"),
            save.AttendingDoctorCode,
            QStringLiteral(" "),
            save.EmployeeCode,
            line.Remarks,
            line.Description,
            save.StationCode,
            QStringLiteral("Y"),
            line.Generic.trimmed(),
            number,
            save.Room};
}

} // namespace

SavedTranscription SaveTranscriptionNotes(db::Connection &connection, const TranscriptionSave &save)
{
    if (save.Lines.isEmpty())
        throw std::invalid_argument("A transcription save needs a complete line.");
    // A line the screen should have refused stops the save before anything is written.
    for (const WardRequestLine &line : save.Lines)
        core::CheckedLineValues(line.Quantity, line.Amount, core::LineName(line.Description, line.Code));
    // A conflict runs the whole block again, so the time, the number and the result are made
    // inside it and nothing carries over from a failed attempt.
    return db::retryOnConflict(connection, [&] {
        db::Transaction tx(connection, db::Isolation::Default, db::Steps::AllOrNothing);
        core::RequireRight(connection, save.EmployeeCode, core::rights::RequestMedicines);
        SavedTranscription saved;
        saved.When = connection.serverNow();
        // The C locale keeps the text the same whatever the workstation's language. The fraction
        // of a second is dropped: 14:05:09.730 is sent as "02:05:09 PM" after the date.
        const QString when = QLocale::c().toString(saved.When, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
        // A drawn 1042 becomes "AS1042". Without a counter row the number stays empty and the
        // lines are still written.
        if (const std::optional<qint64> drawn =
                db::drawCounter(connection, QStringLiteral("BILLING..tbAssessmentNum"), QStringLiteral("AssessmentNum")))
            saved.Number = QStringLiteral("AS") + QString::number(*drawn);
        for (const WardRequestLine &line : save.Lines)
            saveTranscriptionNote(connection, noteValues(save, line, when, saved.Number));
        // The lookup matches admission, number, user and time together. It reads the time back
        // from the sent text, because saved.When may still hold a fraction the lines lack.
        saved.Commit = db::commitOrLookUp(tx, connection, [&](db::Connection &c) {
            // The lines hold the time as it was sent, to the second.
            return transcriptionStands(c, save.IdNum, saved.Number, save.EmployeeCode,
                                       QLocale::c().toDateTime(when, QStringLiteral("MM/dd/yyyy hh:mm:ss AP")));
        });
        return saved;
    });
}

} // namespace ward_requests
