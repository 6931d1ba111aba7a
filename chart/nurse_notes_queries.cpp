/*
 * Reads and writes nurses' notes, one statement or procedure call per function, on the connection
 * passed in. A note is addressed by its TransNum. No function here opens a transaction, so a
 * caller that needs a check and a change to hold together must open one around both.
 */
#include "nurse_notes_queries.h"

#include "Connection.h"

#include <QLocale>

namespace chart {

// Grouping gives each shift name once, placed by its lowest ShiftID: A with 1 and 3 and B with 2
// come out as A, B.
QStringList activeNurseShifts(db::Connection &c)
{
    db::ResultSet rs = c.query(QStringLiteral("SELECT Shift, MIN(ShiftID) AS FirstID FROM STATION..tbNurseShifts "
                                              "WHERE Status = '1' GROUP BY Shift ORDER BY FirstID"));
    QStringList shifts;
    while (rs.next())
        shifts.append(rs.text(QStringLiteral("Shift")));
    return shifts;
}

db::ResultSet admissionNotes(db::Connection &c, const QString &idNum)
{
    return c.call(QStringLiteral("STATION..Nurse_GetNotes"), {idNum});
}

void saveNurseNote(db::Connection &c, const QString &idNum, const QDateTime &at, const QString &notes,
                   const QString &shift, const QString &userId, const QString &station)
{
    // The C locale keeps the text the same on every machine; 15:05:09 is sent as 03:05:09 PM.
    c.call(QStringLiteral("STATION..Nurse_SaveNursingNotes"),
           {idNum, QLocale::c().toString(at, QStringLiteral("MM/dd/yyyy hh:mm:ss AP")), notes, shift, userId, station});
}

// No user goes to the procedure, so authorship has to be settled beforehand.
void updateNurseNote(db::Connection &c, qint64 transNum, const QString &shift, const QDateTime &at,
                     const QString &notes)
{
    c.call(QStringLiteral("STATION..sp_Nurse_Update_NurseNotes_New"),
           {shift, QLocale::c().toString(at, QStringLiteral("MM/dd/yyyy hh:mm:ss AP")), notes, transNum});
}

bool isNurseNoteAuthor(db::Connection &c, qint64 transNum, const QString &userId)
{
    return !c.scalar(QStringLiteral("SELECT 1 FROM STATION..tbNurseNotes WHERE TransNum = ? AND UserID = ?"),
                     {transNum, userId.trimmed()})
                .isNull();
}

// Same test as isNurseNoteAuthor(), with the dialect's row lock added.
bool lockAuthoredNurseNote(db::Connection &c, qint64 transNum, const QString &userId)
{
    return c.query(QStringLiteral("SELECT TransNum FROM STATION..tbNurseNotes WHERE TransNum = ? AND UserID = ?")
                       + c.dialect().lockRows(),
                   {transNum, userId.trimmed()})
        .next();
}

// An empty optional means no such note, as opposed to a note with empty text.
std::optional<NurseNote> nurseNote(db::Connection &c, qint64 transNum)
{
    db::ResultSet rs = c.query(QStringLiteral("SELECT Transdate, Dayshift, Notes FROM STATION..tbNurseNotes WHERE TransNum = ?"),
                               {transNum});
    if (!rs.next())
        return std::nullopt;
    return NurseNote{rs.dateTime(QStringLiteral("Transdate")), rs.text(QStringLiteral("Dayshift")),
                     rs.text(QStringLiteral("Notes"))};
}

// Goes by TransNum alone and does not look at the author.
int deleteNurseNote(db::Connection &c, qint64 transNum)
{
    return c.execute(QStringLiteral("DELETE FROM STATION..tbNurseNotes WHERE TransNum = ?"), {transNum});
}

} // namespace chart
