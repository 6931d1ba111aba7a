/*
 * Records vital signs, keeps a monitor marker for each admission, and lists, adds and changes
 * nursing notes. Each handler runs one statement with its arguments bound by position. Readings
 * and notes become new rows whose generated number is handed back, and that number is how a note
 * is later updated; the marker is overwritten in place. Moments typed at the station are checked
 * before the statement runs, so an unreadable one stops the save.
 */
#include "Connection.h"
#include "ORBooking.h"
#include "ProcedureRegistry.h"
#include "Procedures.h"

namespace hospital_db {

namespace {

using db::param;

// A moment as the stations send it ("mm/dd/yyyy hh:mm:ss AM"); an unreadable text fails as the server's
// conversion does, so that nothing is stored without its time.
QDateTime stationMoment(const QVariant &value)
{
    const QString text = db::value::text(value).trimmed();
    // The parser signals failure through an invalid value and not by throwing. Without the check
    // below, that invalid moment would go on to the insert or the update.
    const QDateTime t = parseScheduleDateTime(text);
    if (!t.isValid())
        throw db::DbError(QStringLiteral("Conversion failed when converting date and/or time from character string: ")
                              + text,
                          QStringLiteral("241"));
    return t;
}

// Returns the argument as sent. Callers trim the admission and user codes themselves and leave
// readings and note text untouched.
QString textArg(const db::Params &args, int i)
{
    return db::value::text(args.at(i));
}

db::ResultSet addVitalSigns(db::Connection &c, const db::Params &args)
{
    // A plain insert, so every reading stays as its own row. The argument registered as UserID
    // lands in the NInitial column. The moment is converted while the parameter list is being
    // built, so a bad one throws before anything reaches the database.
    c.execute(QStringLiteral("INSERT INTO STATION..tbNurseVitalSigns (IDNUM, TRANSDATE, BP, TEMPERATURE, PULSERATE, "
                             "RESPRATE, NInitial, O2Sat, Protocol, ProcItemID, Remarks, Remarks2) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {textArg(args, 0).trimmed(), stationMoment(args.at(1)), textArg(args, 2), textArg(args, 3),
               textArg(args, 4), textArg(args, 5), textArg(args, 6).trimmed(), textArg(args, 7), textArg(args, 8),
               textArg(args, 9), textArg(args, 10), textArg(args, 11)});
    // The identity belongs to the last insert on this connection, so it has to be read before
    // another insert runs there.
    return db::ResultSet::fromRows({QStringLiteral("TransNum")}, {{c.lastIdentity()}});
}

// One marker row per admission, the latest reading's; two stations saving at once both land, the later wins.
db::ResultSet markForMonitor(db::Connection &c, const db::Params &args)
{
    // IdNum must be unique for the conflict clause to find the standing row. LastReading takes the
    // server's clock at the save and not the moment typed for the reading, so "latest" means the
    // last one saved.
    c.execute(QStringLiteral("INSERT INTO STATION..tbNurseMonitorMarker (IdNum, BP, TEMPERATURE, PULSERATE, RESPRATE, "
                             "UserID, Protocol, ProcItemID, Status, LastReading) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, GETDATE()) "
                             "ON CONFLICT (IdNum) DO UPDATE SET BP = excluded.BP, TEMPERATURE = excluded.TEMPERATURE, "
                             "PULSERATE = excluded.PULSERATE, RESPRATE = excluded.RESPRATE, UserID = excluded.UserID, "
                             "Protocol = excluded.Protocol, ProcItemID = excluded.ProcItemID, Status = excluded.Status, "
                             "LastReading = excluded.LastReading"),
              {textArg(args, 0).trimmed(), textArg(args, 1), textArg(args, 2), textArg(args, 3), textArg(args, 4),
               textArg(args, 5).trimmed(), textArg(args, 6), textArg(args, 7), textArg(args, 8)});
    return {};
}

// The admission's notes, oldest first: the moment, the shift, the author's name (the user code when the
// author is no longer a user), the author's code and the note's number.
db::ResultSet admissionNotes(db::Connection &c, const db::Params &args)
{
    // The left join keeps notes whose author has no user row. The CASE tests the joined key and
    // not the name, so a user with blank name parts still counts as found. Each part is wrapped in
    // COALESCE because one NULL would void the whole name. Notes of the same moment follow their
    // number. The note's text is not among the columns returned.
    return c.query(QStringLiteral("SELECT n.Transdate, n.Dayshift, "
                                  "CASE WHEN u.EmployeeID IS NULL THEN COALESCE(n.UserID, '') ELSE "
                                  "TRIM(COALESCE(u.LastName, '') || ', ' || COALESCE(u.FirstName, '') || ' ' || "
                                  "COALESCE(u.MiddleName, '')) END AS EnteredBy, n.UserID, n.TransNum "
                                  "FROM STATION..tbNurseNotes n LEFT JOIN PASSWORD..tbpasswordmain u "
                                  "ON u.EmployeeID = n.UserID WHERE n.IdNum = ? ORDER BY n.Transdate, n.TransNum"),
                   {textArg(args, 0).trimmed()});
}

db::ResultSet addNote(db::Connection &c, const db::Params &args)
{
    // The moment is the one the station sends, not the server's clock, so a note can be entered
    // for an earlier time and takes its place in the list by that time.
    c.execute(QStringLiteral("INSERT INTO STATION..tbNurseNotes (IdNum, Transdate, Notes, Dayshift, UserID, StationID) "
                             "VALUES (?, ?, ?, ?, ?, ?)"),
              {textArg(args, 0).trimmed(), stationMoment(args.at(1)), textArg(args, 2), textArg(args, 3),
               textArg(args, 4).trimmed(), textArg(args, 5)});
    // As with the vital signs, the number must be read straight after the insert. A caller needs
    // it to address this note in updateNote.
    return db::ResultSet::fromRows({QStringLiteral("TransNum")}, {{c.lastIdentity()}});
}

db::ResultSet updateNote(db::Connection &c, const db::Params &args)
{
    // The placeholders follow the SET list, so the shift comes before the moment, the reverse of
    // addNote. The note is found by its number alone, and its admission, author and station stay
    // as first stored. A number that matches no note changes no row.
    c.execute(QStringLiteral("UPDATE STATION..tbNurseNotes SET Dayshift = ?, Transdate = ?, Notes = ? WHERE TransNum = ?"),
              {textArg(args, 0), stationMoment(args.at(1)), textArg(args, 2), db::value::integer64(args.at(3))});
    return {};
}

} // namespace

void registerNursingProcedures(db::ProcedureRegistry &registry)
{
    // Twelve parameters in the order of the insert's columns; addVitalSigns reads them by index,
    // so the names here do not protect against a changed order.
    registry.add(QStringLiteral("STATION..Nurse_UpdateVitalSigns"),
                 {param(QStringLiteral("IdNum")), param(QStringLiteral("TransDate")), param(QStringLiteral("BP")),
                  param(QStringLiteral("Temperature")), param(QStringLiteral("PulseRate")),
                  param(QStringLiteral("RespRate")), param(QStringLiteral("UserID")), param(QStringLiteral("O2Sat")),
                  param(QStringLiteral("Protocol")), param(QStringLiteral("ProcItemID")),
                  param(QStringLiteral("Remarks")), param(QStringLiteral("Remarks2"))},
                 db::ProcAccess::Writes, addVitalSigns);
    // No moment is taken from the caller, since the statement sets LastReading itself.
    registry.add(QStringLiteral("STATION..sp_Update_MarkerForMonitor"),
                 {param(QStringLiteral("IdNum")), param(QStringLiteral("BP")), param(QStringLiteral("Temperature")),
                  param(QStringLiteral("PulseRate")), param(QStringLiteral("RespRate")), param(QStringLiteral("UserID")),
                  param(QStringLiteral("Protocol")), param(QStringLiteral("ProcItemID")), param(QStringLiteral("Status"))},
                 db::ProcAccess::Writes, markForMonitor);
    registry.add(QStringLiteral("STATION..Nurse_GetNotes"), {param(QStringLiteral("IdNum"))}, db::ProcAccess::Reads,
                 admissionNotes);
    registry.add(QStringLiteral("STATION..Nurse_SaveNursingNotes"),
                 {param(QStringLiteral("IdNum")), param(QStringLiteral("TransDate")), param(QStringLiteral("Notes")),
                  param(QStringLiteral("DayShift")), param(QStringLiteral("UserID")), param(QStringLiteral("StationID"))},
                 db::ProcAccess::Writes, addNote);
    // The shift stands first and the note's number last, as updateNote expects; this order differs
    // from that of the saving procedure above.
    registry.add(QStringLiteral("STATION..sp_Nurse_Update_NurseNotes_New"),
                 {param(QStringLiteral("DayShift")), param(QStringLiteral("TransDate")), param(QStringLiteral("Notes")),
                  param(QStringLiteral("TransNum"))},
                 db::ProcAccess::Writes, updateNote);
}

} // namespace hospital_db
