/*
 * Keeps the operating-room schedule: rooms, ward requests, confirmed bookings, their lists and
 * their revocation. An entry is in one of three states: requested (R), confirmed (C) or revoked
 * (X). A ward request is inserted as R and later confirmed into a room, while a direct booking is
 * inserted as C at once. Rooms are checked for clashes before a booking is written, and confirming
 * or revoking names the expected state in its UPDATE, so a change made meanwhile at another
 * workstation is noticed. Handlers read their arguments by position, so each depends on the
 * parameter order in its registration at the end.
 */
#include "Connection.h"
#include "Counter.h"
#include "DbError.h"
#include "NumberReading.h"
#include "ORBooking.h"
#include "ProcedureRegistry.h"
#include "Procedures.h"

#include <QDateTime>
#include <QRegularExpression>
#include <limits>
#include <optional>

namespace hospital_db {

namespace {

using db::optionalParam;
using db::param;

// The same letters stand as literals in several queries here, so a change of either value has to
// be made there too.
const QString Requested = QStringLiteral("R");
const QString Confirmed = QStringLiteral("C");

QString text(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }

// Builds required parameters only; optional ones are appended by the caller, after these.
QList<db::ProcedureParam> params(std::initializer_list<const char *> names)
{
    QList<db::ProcedureParam> list;
    for (const char *n : names)
        list.append(param(QString::fromLatin1(n)));
    return list;
}

// Never returns an invalid time: text that cannot be parsed, which includes a missing value,
// throws with code 241. Callers can therefore use the result without a check.
QDateTime requiredDateTime(const QVariant &v)
{
    const QDateTime t = parseScheduleDateTime(text(v));
    if (!t.isValid())
        throw db::DbError(QStringLiteral("Conversion failed when converting date and/or time from character string '%1'.")
                              .arg(text(v)),
                          QStringLiteral("241"));
    return t;
}

// A length or id as the screens send it, as text or number, within its column's range; an empty text is
// Null.
QVariant wholeNumber(const QVariant &v, const char *what, qint64 lowest = db::number::IntegerLowest,
                     qint64 highest = db::number::IntegerHighest)
{
    // No number comes back as a null QVariant, which the statements bind as NULL; this keeps "not
    // given" apart from 0.
    const std::optional<qint64> n = db::number::wholeArgument(v, QLatin1String(what), lowest, highest);
    return n ? QVariant(*n) : QVariant();
}

// The room may be any number of the integer range, since whether it exists is for the statements
// to find out; a length may not be negative.
QVariant roomIdOf(const QVariant &v) { return wholeNumber(v, "operating room"); }
QVariant lengthOf(const QVariant &v) { return wholeNumber(v, "length of the operation", 0); }

// A missing number becomes 0. The callers need no null check of their own: if no entry has that
// number, they end in throwStatusChanged. The upper limit is that of 64 bits, wider than the range
// used for rooms and lengths.
qint64 transNumOf(const QVariant &v)
{
    const QVariant n = wholeNumber(v, "schedule number", 0, std::numeric_limits<qint64>::max());
    return n.isNull() ? 0 : n.toLongLong();
}

// Gives an empty string for a blank hospital number. In SQL, joining text to NULL gives NULL, so
// FirstName and MiddleName are replaced by empty text; a NULL LastName still makes the whole name
// NULL, which turns into an empty string here. Callers test for that and can fall back on another
// source.
QString masterName(db::Connection &c, const QString &hospNum)
{
    if (hospNum.trimmed().isEmpty())
        return {};
    return c.scalar(QStringLiteral("SELECT LastName || ', ' || COALESCE(FirstName, '') || ' ' || COALESCE(MiddleName, '') "
                                   "FROM PATIENT_DATA..tbMaster WHERE HospNum = ?"),
                    {hospNum.trimmed()})
        .toString();
}

// The patient's name written into a description after "Patient Name :", up to its line or the next label.
QString nameInDescription(const QString &description)
{
    // The capture is lazy and stops at the first line end, " Procedure :" label or end of text.
    // "Patient Name : DOE, J Procedure : REPAIR" gives "DOE, J" after trimming. Without the label
    // nothing is captured and the result is empty. The expression is static so that it is compiled
    // once.
    static const QRegularExpression name(QStringLiteral("Patient Name :(.*?)(?:\\r|\\n| Procedure :|$)"));
    return name.match(description).captured(1).trimmed();
}

// A column of the schedule table and the value to store. The name goes into the SQL text as it is,
// so it must be a literal from the code; only the value is bound.
struct Column
{
    const char *name;
    QVariant value;
};

// Inserts one schedule entry and returns its new number. Names, markers and values grow in the
// same loop, which keeps them aligned: StartTime and HospNum give "(StartTime, HospNum,
// RequestDate) VALUES (?, ?, GETDATE())". Callers must not pass RequestDate, as it would then be
// named twice.
qint64 insertEntry(db::Connection &c, const QList<Column> &columns)
{
    QStringList names;
    QStringList markers;
    db::Params values;
    for (const Column &col : columns) {
        names << QString::fromLatin1(col.name);
        markers << QStringLiteral("?");
        values << col.value;
    }
    db::ResultSet rs = c.query(QStringLiteral("INSERT INTO SCHEDULE..tbORScheduleDetails (%1, RequestDate) VALUES (%2, GETDATE()) "
                                              "RETURNING TransNum")
                                   .arg(names.join(QStringLiteral(", ")), markers.join(QStringLiteral(", "))),
                               values);
    // RETURNING makes the INSERT answer with a row, so the number is that of this very insert; the
    // row has to be stepped to before it is read.
    rs.next();
    return rs.integer64(QStringLiteral("TransNum"));
}

// The one-row answer that saving, confirming and revoking share, so that the screens read the
// number the same way after each.
db::ResultSet transNumRow(qint64 transNum)
{
    return db::ResultSet::fromRows({QStringLiteral("TransNum")}, {{transNum}});
}

// A booking with its room and times: the room is checked free in the same transaction as the insert.
db::ResultSet insertBooking(db::Connection &c, const QVariant &roomId, const QDateTime &start, const QVariant &length,
                            bool erCase, QList<Column> columns)
{
    // Length is in minutes and addSecs takes seconds: 90 minutes make 5400. A null length counts
    // as 0, which lets the end fall on the start. The 0 stands where confirmRequest passes the
    // entry's own number, since a new booking has none yet.
    checkRoomFree(c, roomId, start, start.addSecs(length.toLongLong() * 60), 0, erCase);
    // These five columns are set here for each direct booking, so callers leave them out of their
    // list; a column named twice would make the INSERT fail. ScheduleDate gets the full start
    // time, not just its day.
    columns << Column{"RoomID", roomId} << Column{"StartTime", start} << Column{"ScheduleDate", start}
            << Column{"Length", length} << Column{"RecordStatus", Confirmed};
    const qint64 transNum = insertEntry(c, columns);
    // Copying RequestDate, rather than asking for the time again, gives a direct booking one and
    // the same moment for its request and its confirmation.
    c.execute(QStringLiteral("UPDATE SCHEDULE..tbORScheduleDetails SET ConfirmedDate = RequestDate WHERE TransNum = ?"),
              {transNum});
    return transNumRow(transNum);
}

// Confirms a request into a room: checked against the room's bookings and against the request's own
// status, both inside the procedure's one transaction.
db::ResultSet confirmRequest(db::Connection &c, const db::Params &a, bool linked)
{
    // Both confirming procedures come through here. Their first 13 arguments are the same, and the
    // linked one adds 14 more before the emergency flag.
    const QVariant roomId = roomIdOf(a[0]);
    const QVariant length = lengthOf(a[1]);
    const qint64 transNum = transNumOf(a[8]);
    // The flag is read from the end because its index differs: 13 in the plain procedure and 27 in
    // the linked one. It must stay the last parameter of both.
    const bool erCase = a.last().toBool();
    if (roomId.isNull())
        throw db::DbError(QStringLiteral("The operating room of the schedule is missing."), NoSuchRoomCode);
    // The start time comes from the stored request, as neither procedure is given one. A missing
    // entry is reported like a changed one.
    db::ResultSet entry = c.query(QStringLiteral("SELECT StartTime FROM SCHEDULE..tbORScheduleDetails WHERE TransNum = ?"),
                                  {transNum});
    if (!entry.next())
        throwStatusChanged(c, transNum);
    const QDateTime startTime = entry.dateTime(QStringLiteral("StartTime"));
    // The entry's own number goes along with the check, unlike for a new booking, where it is 0.
    checkRoomFree(c, roomId, startTime, startTime.addSecs(length.toLongLong() * 60), transNum, erCase);

    QString sql = QStringLiteral("UPDATE SCHEDULE..tbORScheduleDetails SET RoomID = ?, Length = ?, Description = ?, "
                                 "ProcedureCode = ?, ConfirmedBy = ?, DoctorID1 = ?, DoctorID2 = ?, AsstSurgeonName1 = ?, "
                                 "AsstSurgeonName2 = ?, AsstSurgeonName3 = ?, ProcedureDesc = ?, RecordStatus = 'C', "
                                 "ConfirmedDate = GETDATE()");
    // The values follow the order of the markers in the SQL, not that of the arguments: a[3], the
    // request key, is passed over, and the room and length are the numbers parsed above.
    db::Params values = {roomId,           length,           text(a[2]),  text(a[4]),  text(a[5]), text(a[6]).trimmed(),
                         text(a[7]).trimmed(), text(a[9]), text(a[10]), text(a[11]), text(a[12])};
    // Text and values must be extended together and before the WHERE part, since markers are
    // filled from left to right. Indexes 19 and up exist only in the linked procedure's arguments.
    if (linked) {
        sql += QStringLiteral(", Remarks = ?, CirculatingNurse = ?, ScrubNurse = ?, AsstSurgeon1 = ?, AsstSurgeon2 = ?");
        values << text(a[19]) << text(a[20]) << text(a[21]) << text(a[23]).trimmed() << text(a[24]).trimmed();
    }
    // The condition on R is what decides between two workstations: the first confirmation changes
    // the state, and a second one then matches no row. The state is not checked by the SELECT
    // above.
    sql += QStringLiteral(" WHERE TransNum = ? AND RecordStatus = 'R'");
    values << transNum;
    if (c.execute(sql, values) != 1)
        throwStatusChanged(c, transNum);
    return transNumRow(transNum);
}

// Takes back an entry, but only from the state given in `from`: R for a ward request, C for a
// confirmed booking. The entry is kept and marked X.
db::ResultSet revoke(db::Connection &c, const QVariant &user, const QVariant &transNumArg, const QString &from,
                     const QVariant &reason = {})
{
    const qint64 transNum = transNumOf(transNumArg);
    // A null reason is stored as NULL, while an empty one is kept as text. Revoking an entry twice
    // fails the second time, because its state is X by then and no row matches.
    const int rows = c.execute(QStringLiteral("UPDATE SCHEDULE..tbORScheduleDetails SET RecordStatus = 'X', RevokedBy = ?, "
                                              "RevokedDate = GETDATE(), RevokeReason = ? WHERE TransNum = ? AND RecordStatus = ?"),
                               {text(user), reason.isNull() ? QVariant() : QVariant(text(reason)), transNum, from});
    if (rows != 1)
        throwStatusChanged(c, transNum);
    return transNumRow(transNum);
}

// SQL for the patient's name, for queries where `d` is the schedule entry and `m` the patient
// master. The name on the entry is used when there is no master record or its LastName is NULL,
// and empty text when that is missing too.
QString patientNameSql()
{
    return QStringLiteral("COALESCE(m.LastName || ', ' || COALESCE(m.FirstName, '') || ' ' || COALESCE(m.MiddleName, ''), "
                          "d.PatientName, '')");
}

// The alias must be one that doctorJoins sets up. A doctor code without a matching doctor gives
// empty text, because a NULL LastName makes the joined name NULL.
QString doctorNameSql(const char *alias)
{
    return QStringLiteral("COALESCE(%1.LastName || ', ' || COALESCE(%1.FirstName, ''), '')").arg(QString::fromLatin1(alias));
}

// Sets up the aliases the two name helpers need: `m` for the patient, `s` for the surgeon and `an`
// for the anesthesiologist. The blank at the end is needed, since callers put the next SQL keyword
// straight after it. LEFT JOINs keep entries whose patient or doctors are unknown.
QString doctorJoins()
{
    return QStringLiteral("LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = d.HospNum "
                          "LEFT JOIN BUILD_FILE..tbCoDoctor s ON s.DoctorID = d.DoctorID1 "
                          "LEFT JOIN BUILD_FILE..tbCoDoctor an ON an.DoctorID = d.DoctorID2 ");
}

db::ResultSet pendingRequests(db::Connection &c)
{
    // Open requests, oldest first, with the number breaking ties. The number is given twice: as
    // text for the "Request No." column and as a number under TransNum, the value that confirming
    // and revoking take.
    return c.query(QStringLiteral("SELECT %1 AS \"Patient Name\", COALESCE(d.ProcedureDesc, '') AS \"Procedure\", "
                                  "%2 AS \"Surgeon\", %3 AS \"Anesthesiologist\", d.StartTime AS \"Schedule\", "
                                  "CAST(d.TransNum AS VARCHAR(20)) AS \"Request No.\", COALESCE(d.ProcedureCode, '') AS \"Code\", "
                                  "COALESCE(d.StationCode, '') AS \"Station\", d.TransNum AS \"TransNum\", "
                                  "COALESCE(d.DoctorID1, '') AS \"SurgeonID\", COALESCE(d.DoctorID2, '') AS \"AnesthesiologistID\", "
                                  "COALESCE(d.AsstSurgeon1, '') AS \"CoSurgeonID1\", COALESCE(d.AsstSurgeonName1, '') AS \"Co-Surgeon 1\", "
                                  "COALESCE(d.AsstSurgeon2, '') AS \"CoSurgeonID2\", COALESCE(d.AsstSurgeonName2, '') AS \"Co-Surgeon 2\", "
                                  "COALESCE(d.AsstSurgeon3, '') AS \"CoSurgeonID3\", COALESCE(d.AsstSurgeonName3, '') AS \"Co-Surgeon 3\", "
                                  "COALESCE(d.TimeTag, '') AS \"TimeTag\", COALESCE(d.Remarks, '') AS \"Remarks\", "
                                  "d.RequestDate AS \"Requested On\" "
                                  "FROM SCHEDULE..tbORScheduleDetails d %4"
                                  "WHERE d.RecordStatus = 'R' ORDER BY d.RequestDate, d.TransNum")
                       .arg(patientNameSql(), doctorNameSql("s"), doctorNameSql("an"), doctorJoins()));
}

// Builds one query from a mode and a search text. Modes 1, 2 and 3 search by name, admission
// number and hospital number, and can be narrowed to a day; mode 9 lists patients booked before
// they were admitted and takes no day. A blank search text leaves the list unfiltered, and another
// mode throws.
db::ResultSet confirmedSchedules(db::Connection &c, const db::Params &a)
{
    const QString mode = text(a[0]).trimmed();
    const QString search = text(a[1]);
    const QString day = text(a[3]).trimmed();
    // Conditions are added to `where` as text and their values to `values`, so both must be
    // extended in the same order. Text typed by the user goes only into `values`.
    QString where = QStringLiteral("d.RecordStatus = 'C'");
    db::Params values;
    QString admission = QStringLiteral("COALESCE(d.IdNum, '')");
    const db::Dialect &dialect = c.dialect();
    // Falls back on the name stored with the entry, so that a patient without a master record can
    // be found too.
    const QString lastName = QStringLiteral("COALESCE(m.LastName, d.PatientName)");
    // In this mode the admission number is looked up afresh, because the booking was made before
    // there was one. The subquery fills the "Adm #" column, drops patients not yet admitted and
    // serves the search by admission. MIN keeps it to one value when a patient has several
    // admissions without a discharge date.
    if (mode == QLatin1String("9")) {
        // Booked before admission, admitted since, and not yet taken note of by the operating room.
        admission = QStringLiteral("(SELECT MIN(p.IDNum) FROM PATIENT_DATA..tbPatient p WHERE p.HospNum = d.HospNum "
                                   "AND p.DcrDate IS NULL)");
        where += QStringLiteral(" AND d.ToBeAdmitted = 1 AND COALESCE(d.ORNotified, '') <> 'Y' AND %1 IS NOT NULL").arg(admission);
        const QString typed = search.trimmed();
        const QString by = text(a[4]).trimmed();
        if (!typed.isEmpty()) {
            if (by.compare(QLatin1String("Adm #"), Qt::CaseInsensitive) == 0) {
                where += QStringLiteral(" AND %1 = ?").arg(admission);
                values << typed;
            } else if (by.compare(QLatin1String("Hospital #"), Qt::CaseInsensitive) == 0) {
                where += QStringLiteral(" AND d.HospNum = ?");
                values << typed;
            } else {
                // Reached for a field other than the two above, or for none. With a field named,
                // only the name is searched; with none, the text may be the start of a name or a
                // whole hospital number.
                const db::Condition byName = dialect.startsWith(lastName, typed);
                if (by.isEmpty()) {
                    where += QStringLiteral(" AND (%1 OR d.HospNum = ?)").arg(byName.sql);
                    // The name's parameters go first because its condition stands first inside the
                    // brackets.
                    values << byName.params << typed;
                } else {
                    where += QStringLiteral(" AND ") + byName.sql;
                    values << byName.params;
                }
            }
        }
    } else {
        if (mode == QLatin1String("1")) {
            if (!search.trimmed().isEmpty()) {
                const db::Condition byName = dialect.startsWith(lastName, search.trimmed());
                where += QStringLiteral(" AND ") + byName.sql;
                values << byName.params;
            }
        } else if (mode == QLatin1String("2") || mode == QLatin1String("3")) {
            if (!search.trimmed().isEmpty()) {
                where += mode == QLatin1String("2") ? QStringLiteral(" AND d.IdNum = ?") : QStringLiteral(" AND d.HospNum = ?");
                values << search.trimmed();
            }
        } else {
            throw db::DbError(QStringLiteral("The list mode '%1' is not known.").arg(mode), QStringLiteral("50000"));
        }
        if (!day.isEmpty()) {
            // The end is exclusive, so a booking at midnight belongs to the next day alone: for 5
            // March at 00:00 the window runs up to, but not including, 6 March 00:00. The window
            // starts at the parsed moment, so a time within the text moves both ends.
            const QDateTime from = requiredDateTime(day);
            where += QStringLiteral(" AND d.StartTime >= ? AND d.StartTime < ?");
            values << from << from.addDays(1);
        }
    }
    // All six parts are filled in by one arg call, so a percent sign inside an inserted condition
    // is not taken for a placeholder. The room is joined with LEFT JOIN, which keeps a booking
    // whose room record is gone.
    return c.query(QStringLiteral("SELECT %1 AS \"Patient Name\", COALESCE(d.ProcedureDesc, '') AS \"Operation\", "
                                  "%2 AS \"Surgeon\", %3 AS \"Anesthesiologist\", d.StartTime AS \"Schedule\", "
                                  "%4 AS \"Adm #\", COALESCE(d.ProcedureCode, '') AS \"Code\", d.RecordStatus AS \"Status\", "
                                  "d.TransNum AS \"TransNum\", COALESCE(r.RoomName, '') AS \"Room\", "
                                  "COALESCE(d.Length, 0) AS \"Length (min)\", COALESCE(d.AsstSurgeonName1, '') AS \"Co-Surgeon\", "
                                  "COALESCE(d.HospNum, '') AS \"Hospital #\", COALESCE(d.ConfirmedBy, '') AS \"Confirmed By\" "
                                  "FROM SCHEDULE..tbORScheduleDetails d %5"
                                  "LEFT JOIN SCHEDULE..tbORRoom r ON r.RoomID = d.RoomID "
                                  "WHERE %6 ORDER BY d.StartTime, d.TransNum")
                       .arg(patientNameSql(), doctorNameSql("s"), doctorNameSql("an"), admission, doctorJoins(), where),
                   values);
}

// Room names compare as the unique index does: blanks at the ends and letter case do not count.
void refuseTakenRoomName(db::Connection &c, const QString &name, const QVariant &exceptRoomId)
{
    // A new room has no id to leave out, and 0 is passed instead. NULL would not do: "RoomID <>
    // NULL" is true for no row, so a taken name would never be found. When renaming, the room's
    // own id is left out, so that it can keep its name or change just its letter case.
    const QVariant taken = c.scalar(QStringLiteral("SELECT RoomID FROM SCHEDULE..tbORRoom "
                                                   "WHERE lower(TRIM(RoomName)) = lower(TRIM(?)) AND RoomID <> ?"),
                                    {name, exceptRoomId.isNull() ? QVariant(qint64(0)) : exceptRoomId});
    // Raised with the kind of a unique violation, so callers can treat it like one reported by the
    // index itself.
    if (!taken.isNull())
        throw db::DbError(QStringLiteral("Room name already exists."), QStringLiteral("2601"), {},
                          db::ErrorKind::UniqueViolation);
}

// Only X, in either case and with blanks around it, is kept; other text, empty or missing
// included, becomes Y, the value the room list shows.
QString roomStatus(const QVariant &v)
{
    const QString s = text(v).trimmed().toUpper();
    return s == QLatin1String("X") ? QStringLiteral("X") : QStringLiteral("Y");
}

db::ResultSet addRoom(db::Connection &c, const db::Params &a)
{
    const QString name = text(a[0]);
    if (name.trimmed().isEmpty())
        throw db::DbError(QStringLiteral("A room needs a name."), QStringLiteral("515"), {}, db::ErrorKind::NotNull);
    // The name is checked before a number is drawn, so a refused name does not reach the counter.
    refuseTakenRoomName(c, name, {});
    // Rooms written before the counter, or by hand, move it past their ids first; the update holds the
    // counter's row, so two workstations adding rooms at once draw one after the other.
    c.execute(QStringLiteral("UPDATE SCHEDULE..tbORRoomCounter SET NextRoomID = (SELECT MAX(RoomID) + 1 FROM SCHEDULE..tbORRoom) "
                             "WHERE CounterID = 1 AND NextRoomID <= (SELECT COALESCE(MAX(RoomID), 0) FROM SCHEDULE..tbORRoom)"));
    // With 12 as the highest room id, a counter at 5 has just been moved to 13, while one already
    // at 13 was left alone, since 13 is not <= 12.
    const qint64 id = db::drawCounter(c, QStringLiteral("SCHEDULE..tbORRoomCounter"), QStringLiteral("NextRoomID"),
                                      QStringLiteral("CounterID = 1"))
                          .value_or(0);
    // 0 means that no number was drawn, so it must never be a room's id; refuseTakenRoomName
    // relies on that as well.
    if (id == 0)
        throw db::DbError(QStringLiteral("The room counter is missing."), QStringLiteral("50000"));
    // New rooms share sort position 0, so among themselves the room list orders them by name.
    c.execute(QStringLiteral("INSERT INTO SCHEDULE..tbORRoom (RoomID, RoomName, SortOrder, RevenueID, Status) "
                             "VALUES (?, ?, 0, 'OR', ?)"),
              {id, name, roomStatus(a[1])});
    return db::ResultSet::fromRows({QStringLiteral("RoomID")}, {{id}});
}

db::ResultSet updateRoom(db::Connection &c, const db::Params &a)
{
    const QString name = text(a[0]);
    const QVariant id = roomIdOf(a[1]);
    if (name.trimmed().isEmpty())
        throw db::DbError(QStringLiteral("A room needs a name."), QStringLiteral("515"), {}, db::ErrorKind::NotNull);
    refuseTakenRoomName(c, name, id);
    // A status that is not given must leave the stored one alone. Passing it through roomStatus
    // would turn it into Y and bring a closed room back into the list.
    const int rows = a[2].isNull()
                         ? c.execute(QStringLiteral("UPDATE SCHEDULE..tbORRoom SET RoomName = ? WHERE RoomID = ?"), {name, id})
                         : c.execute(QStringLiteral("UPDATE SCHEDULE..tbORRoom SET RoomName = ?, Status = ? WHERE RoomID = ?"),
                                     {name, roomStatus(a[2]), id});
    // An unknown id matches no row, and so does a missing one, because a comparison with NULL is
    // never true; both end here.
    if (rows != 1)
        throw db::DbError(QStringLiteral("The operating room %1 does not exist.").arg(text(a[1])), NoSuchRoomCode);
    return db::ResultSet::fromRows({QStringLiteral("RoomID")}, {{id}});
}

db::ResultSet updateScheduleParameters(db::Connection &c, const db::Params &a)
{
    const QVariant hours = wholeNumber(a[0], "day length");
    const QVariant minutes = wholeNumber(a[1], "schedule increment");
    // The null tests come first because toInt gives 0 for null; they keep the rule readable, and
    // both limits are allowed values, here 1 and 24.
    if (hours.isNull() || hours.toInt() < 1 || hours.toInt() > 24)
        throw db::DbError(QStringLiteral("The day length must be 1 to 24 hours."), QStringLiteral("547"));
    if (minutes.isNull() || minutes.toInt() < 1 || minutes.toInt() > 60)
        throw db::DbError(QStringLiteral("The schedule increment must be 1 to 60 minutes."), QStringLiteral("547"));
    // The settings are a single row with id 1. The first call creates it with a start at 07:00;
    // later calls change only the length and the increment, so a start time set since then is
    // kept.
    c.execute(QStringLiteral("INSERT INTO SCHEDULE..tbORApplication (ApplicationID, StartTime, DayLength, ScheduleIncrement) "
                             "VALUES (1, '07:00:00', ?, ?) ON CONFLICT (ApplicationID) DO UPDATE "
                             "SET DayLength = excluded.DayLength, ScheduleIncrement = excluded.ScheduleIncrement"),
              {hours, minutes});
    return {};
}

// Compared to the second, as the scheduling screens give their times.
QVariant wholeSeconds(const QVariant &value)
{
    const QDateTime t = db::value::dateTime(value);
    if (!t.isValid())
        throw db::DbError(QStringLiteral("'%1' is not a date and time of an operation.").arg(db::value::text(value)),
                          QStringLiteral("241"));
    // Only whole seconds are kept: 10:15:30.750 becomes 10:15:30. Without this, a fraction of a
    // second could make a booking that begins just as another ends look like an overlap.
    return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute(), t.time().second()));
}

// A room number as the rooms are keyed; nullopt for text that names no room.
std::optional<int> roomNumber(const QVariant &value)
{
    // "12" and " 12 " give 12; "12A" and empty text give nullopt, because toInt accepts the text
    // only as a whole.
    bool ok = false;
    const int room = db::value::text(value).trimmed().toInt(&ok);
    return ok ? std::optional<int>(room) : std::nullopt;
}

db::ResultSet checkRoomSchedule(db::Connection &c, const QVariantList &args)
{
    // Text that names no room answers with the headings and no rows, the same as a free room.
    // bookRoom is stricter and throws for it.
    const std::optional<int> room = roomNumber(args.at(0));
    if (!room)
        return db::ResultSet::fromRows({QStringLiteral("TransNum"), QStringLiteral("StartTime"), QStringLiteral("EndTime")}, {});
    return roomClashes(c, *room, wholeSeconds(args.at(1)), wholeSeconds(args.at(2)));
}

// Books the room, or moves a booking (TransNum given), in the one transaction of the call: the room's row
// is locked first, so that a second workstation booking the same room waits here and then sees this
// booking. A clash is written only for an emergency case (ERCase 1); otherwise nothing is written and the
// first clashing booking comes back.
db::ResultSet bookRoom(db::Connection &c, const QVariantList &args)
{
    // An empty booking number asks for a new booking; otherwise that booking is moved. The times
    // are parsed before the room is locked, so bad input fails without holding it.
    const QString transNumText = db::value::text(args.at(0)).trimmed();
    const std::optional<int> room = roomNumber(args.at(1));
    const QVariant start = wholeSeconds(args.at(2));
    const qint64 length = lengthOf(args.at(3)).toLongLong();
    const bool erCase = db::value::flag(args.at(7));
    const QStringList columns = {QStringLiteral("Result"), QStringLiteral("TransNum"), QStringLiteral("StartTime"),
                                 QStringLiteral("EndTime")};

    // The room must be locked before the clash check. If the check came first, two workstations
    // could both find the room free and both book it. The same query shows whether the room
    // exists.
    if (!room || !c.query(QStringLiteral("SELECT RoomID FROM SCHEDULE..tbORRoom WHERE RoomID = ?") + c.dialect().lockRows(),
                          {*room})
                      .next())
        throw db::DbError(QStringLiteral("There is no operating room '%1'.").arg(db::value::text(args.at(1)).trimmed()),
                          QStringLiteral("50000"));
    // Stays null for a new booking, and the steps below choose by that.
    QVariant transNum;
    if (!transNumText.isEmpty()) {
        bool ok = false;
        transNum = transNumText.toLongLong(&ok);
        // Checked here because the UPDATE further down does not look at its row count; a wrong
        // number would otherwise be answered as booked.
        if (!ok || !c.query(QStringLiteral("SELECT TransNum FROM SCHEDULE..tbORScheduleDetails WHERE TransNum = ?"), {transNum})
                        .next())
            throw db::DbError(QStringLiteral("There is no operating-room booking %1.").arg(transNumText), QStringLiteral("50000"));
    }
    // Minutes to seconds again: a start at 08:00 and a length of 90 end at 09:30. A missing length
    // counts as 0.
    const QVariant end = QDateTime(start.toDateTime()).addSecs(length * 60);

    // An emergency case skips the check altogether, so its answer does not tell of a clash. For
    // the others, the booking's own number goes along with the check; it is null when the booking
    // is new.
    if (!erCase) {
        db::ResultSet clash = roomClashes(c, *room, start, end, transNum);
        if (clash.next())
            return db::ResultSet::fromRows(columns, {{QStringLiteral("CLASH"), clash.value(0), clash.value(1), clash.value(2)}});
    }
    if (transNum.isNull()) {
        c.execute(QStringLiteral("INSERT INTO SCHEDULE..tbORScheduleDetails (RoomID, IdNum, HospNum, StartTime, Length, "
                                 "RecordStatus, UserID, TransDate) VALUES (?, ?, ?, ?, ?, 'C', ?, GETDATE())"),
                  {*room, args.at(4), args.at(5), start, length, args.at(6)});
        // Must be asked straight after the INSERT, before another statement on this connection can
        // change the last identity.
        transNum = c.lastIdentity();
    } else {
        // Moving a booking leaves its patient alone: IdNum and HospNum are written only when the
        // booking is new.
        c.execute(QStringLiteral("UPDATE SCHEDULE..tbORScheduleDetails SET RoomID = ?, StartTime = ?, Length = ?, "
                                 "RecordStatus = 'C', UserID = ?, TransDate = GETDATE() WHERE TransNum = ?"),
                  {*room, start, length, args.at(6), transNum});
    }
    // The same four columns as for a clash, so the caller tells the two apart by Result; here the
    // number and times are those of the booking just written.
    return db::ResultSet::fromRows(columns, {{QStringLiteral("BOOKED"), transNum, start, end}});
}

} // namespace

// The lists of names below fix the positions the handlers use, so a new parameter belongs at the
// end; one put in between would shift each index after it.
void registerSchedulingProcedures(db::ProcedureRegistry &registry)
{
    using db::ProcAccess;

    // The rooms.
    registry.add(QStringLiteral("SCHEDULE..sp_List_ORRooms"), {}, ProcAccess::Reads, [](db::Connection &c, const db::Params &) {
        // A room without a status counts as open. Only this list leaves out closed rooms; the
        // lookup by name that follows finds them too.
        return c.query(QStringLiteral("SELECT RoomID, RoomName AS \"Room Name\" FROM SCHEDULE..tbORRoom "
                                      "WHERE COALESCE(Status, 'Y') = 'Y' ORDER BY SortOrder, RoomName, RoomID"));
    });
    registry.add(QStringLiteral("SCHEDULE..sp_Get_ORRoom"), params({"RoomName"}), ProcAccess::Reads,
                 [](db::Connection &c, const db::Params &a) {
                     return c.query(QStringLiteral("SELECT RoomID, RoomName FROM SCHEDULE..tbORRoom "
                                                   "WHERE lower(TRIM(RoomName)) = lower(TRIM(?)) ORDER BY RoomID"),
                                    {text(a[0])});
                 });
    registry.add(QStringLiteral("SCHEDULE..sp_AddORRoom"), {param(QStringLiteral("RoomName")), optionalParam(QStringLiteral("Status"))},
                 ProcAccess::Writes, addRoom);
    registry.add(QStringLiteral("SCHEDULE..sp_UpdateORRoom"),
                 {param(QStringLiteral("RoomName")), param(QStringLiteral("RoomID")), optionalParam(QStringLiteral("Status"))},
                 ProcAccess::Writes, updateRoom);
    registry.add(QStringLiteral("SCHEDULE..sp_Update_ScheduleParameters"), params({"DayLength", "ScheduleIncrement"}),
                 ProcAccess::Writes, updateScheduleParameters);

    // The day's bookings, for the board.
    registry.add(QStringLiteral("SCHEDULE..sp_Get_ORSCHEDULE"), params({"ScheduleDate"}), ProcAccess::Reads,
                 [](db::Connection &c, const db::Params &a) {
                     // Only the date of the argument counts; a time in it is dropped below, where
                     // the bounds run from the start of that day to the start of the next.
                     const QDateTime day = requiredDateTime(a[0]);
                     // The inner JOIN leaves out bookings without a room, which have no place on a
                     // board arranged by rooms. An entry whose ToBeAdmitted is NULL falls to the
                     // ELSE branch and shows as ADMITTED.
                     return c.query(QStringLiteral("SELECT r.RoomName, d.StartTime, d.Length, d.Description, "
                                                   "CASE WHEN d.ToBeAdmitted = 1 THEN 'TO BE ADMITTED' ELSE 'ADMITTED' END AS CategoryName, "
                                                   "d.TransNum FROM SCHEDULE..tbORScheduleDetails d "
                                                   "JOIN SCHEDULE..tbORRoom r ON r.RoomID = d.RoomID "
                                                   "WHERE d.RecordStatus = 'C' AND d.StartTime >= ? AND d.StartTime < ? "
                                                   "ORDER BY r.SortOrder, r.RoomName, d.StartTime"),
                                    {day.date().startOfDay(), day.date().addDays(1).startOfDay()});
                 });

    // The server's clock as the request tab dates its requests by it.
    registry.add(QStringLiteral("SCHEDULE..sp_Get_TransactionDate"), {}, ProcAccess::Reads,
                 [](db::Connection &c, const db::Params &) { return c.query(QStringLiteral("SELECT GETDATE() AS Tdate")); });

    // Requests from the wards, their confirmation and revocation.
    registry.add(QStringLiteral("SCHEDULE..sp_GetORSchedule_Request"), {}, ProcAccess::Reads,
                 [](db::Connection &c, const db::Params &) { return pendingRequests(c); });
    // The reserved names hold places 15 to 24, so that ProcedureDesc stays at index 25, where the
    // handler reads it. They must not be removed, even though their values are not used.
    registry.add(QStringLiteral("SCHEDULE..sp_Save_RequestORSchedule"),
                 params({"StartTime", "Description", "ScheduleDate", "IdNum", "UserID", "ProcedureCode", "DoctorID1", "DoctorID2",
                         "HospNum", "StationCode", "Remarks", "TimeTag", "AsstSurgeon1", "AsstSurgeon2", "AsstSurgeon3",
                         "Reserved16", "Reserved17", "Reserved18", "Reserved19", "Reserved20", "Reserved21", "Reserved22",
                         "Reserved23", "Reserved24", "Reserved25", "ProcedureDesc"}),
                 ProcAccess::Writes, [](db::Connection &c, const db::Params &a) {
                     const QDateTime start = requiredDateTime(a[0]);
                     const QString hospNum = text(a[8]).trimmed();
                     // The master record is asked first; the name written in the description
                     // serves for a patient who is not on record. If neither has one, an empty
                     // name is stored.
                     QString name = masterName(c, hospNum);
                     if (name.isEmpty())
                         name = nameInDescription(text(a[1]));
                     // No room or length is stored and no room is checked yet: the entry waits as
                     // R until confirmRequest gives it both.
                     return transNumRow(insertEntry(
                         c, {{"StartTime", start},           {"ScheduleDate", start},
                             {"Description", text(a[1])},    {"IdNum", text(a[3]).trimmed()},
                             {"RequestedBy", text(a[4])},    {"ProcedureCode", text(a[5])},
                             {"DoctorID1", text(a[6])},      {"DoctorID2", text(a[7])},
                             {"HospNum", hospNum},           {"PatientName", name},
                             {"StationCode", text(a[9])},    {"Remarks", text(a[10])},
                             {"TimeTag", text(a[11])},       {"AsstSurgeon1", text(a[12])},
                             {"AsstSurgeon2", text(a[13])},  {"AsstSurgeon3", text(a[14])},
                             {"ProcedureDesc", text(a[25])}, {"RecordStatus", Requested}}));
                 });
    // Shared by the two confirming procedures, so that indexes 0 to 12 mean the same in both.
    QList<db::ProcedureParam> confirmParams = params({"RoomID", "Length", "Description", "RequestKey", "ProcedureCode", "UserID",
                                                      "DoctorID1", "DoctorID2", "TransNum", "AsstSurgeon1", "AsstSurgeon2",
                                                      "AsstSurgeon3", "ProcedureDesc"});
    registry.add(QStringLiteral("SCHEDULE..sp_Update_ORSchedule_Request"),
                 confirmParams + QList<db::ProcedureParam>{optionalParam(QStringLiteral("ERCase"), 0)}, ProcAccess::Writes,
                 [](db::Connection &c, const db::Params &a) { return confirmRequest(c, a, false); });
    // The added names take indexes 13 to 26, which puts Remarks at 19 and the two assistant
    // surgeon codes at 23 and 24, as the linked branch of confirmRequest expects.
    registry.add(QStringLiteral("SCHEDULE..sp_Update_ORSchedule_Request_LinkedToScheduling"),
                 confirmParams
                     + params({"PatientName", "RoomID2", "SurgeonCode", "AnesthesiologistCode", "ScheduleDay", "UserID2",
                               "Remarks", "CirculatingNurse", "ScrubNurse", "Reserved23", "AsstSurgeonCode1",
                               "AsstSurgeonCode2", "Reserved26", "ProcedureDesc2"})
                     + QList<db::ProcedureParam>{optionalParam(QStringLiteral("ERCase"), 0)},
                 ProcAccess::Writes, [](db::Connection &c, const db::Params &a) { return confirmRequest(c, a, true); });
    // Works on open requests only; once a request is confirmed, the revocation for confirmed
    // bookings has to be used.
    registry.add(QStringLiteral("SCHEDULE..sp_Revoke_ORSchedule_Request"),
                 params({"RequestKey", "ProcedureCode", "UserID", "TransNum"}), ProcAccess::Writes,
                 [](db::Connection &c, const db::Params &a) { return revoke(c, a[2], a[3], Requested); });

    // Direct bookings.
    registry.add(QStringLiteral("SCHEDULE..SaveORSchedule"),
                 params({"RoomID", "StartTime", "ScheduleDate", "Length", "Description", "IdNum", "ProcedureCode", "UserID",
                         "DoctorID1", "DoctorID2", "AsstSurgeon1", "AsstSurgeon2", "AsstSurgeon3", "ProcedureDesc", "HospNum"})
                     + QList<db::ProcedureParam>{optionalParam(QStringLiteral("ERCase"), 0)},
                 ProcAccess::Writes, [](db::Connection &c, const db::Params &a) {
                     const QString hospNum = text(a[14]).trimmed();
                     // The user is stored as both requester and confirmer, since a direct booking
                     // has no separate confirmation. The assistants go into the name columns here,
                     // whereas a ward request puts them into the code columns.
                     return insertBooking(c, roomIdOf(a[0]), requiredDateTime(a[1]), lengthOf(a[3]), a[15].toBool(),
                                          {{"Description", text(a[4])},
                                           {"IdNum", text(a[5]).trimmed()},
                                           {"ProcedureCode", text(a[6])},
                                           {"RequestedBy", text(a[7])},
                                           {"ConfirmedBy", text(a[7])},
                                           {"DoctorID1", text(a[8]).trimmed()},
                                           {"DoctorID2", text(a[9]).trimmed()},
                                           {"AsstSurgeonName1", text(a[10])},
                                           {"AsstSurgeonName2", text(a[11])},
                                           {"AsstSurgeonName3", text(a[12])},
                                           {"ProcedureDesc", text(a[13])},
                                           {"HospNum", hospNum},
                                           {"PatientName", masterName(c, hospNum)}});
                 });
    registry.add(QStringLiteral("SCHEDULE..sp_Save_RequestORSchedule_ForPatient_ToBe_Admitted"),
                 params({"StartTime", "Description", "ScheduleDate", "IdNum", "UserID", "ProcedureCode", "DoctorID1", "DoctorID2",
                         "HospNum", "StationCode", "RoomID", "Length", "Age", "Sex", "ProcedureDesc", "PatientClass"})
                     + QList<db::ProcedureParam>{optionalParam(QStringLiteral("ERCase"), 0)},
                 ProcAccess::Writes, [](db::Connection &c, const db::Params &a) {
                     const QString hospNum = text(a[8]).trimmed();
                     QString name = masterName(c, hospNum);
                     if (name.isEmpty())
                         name = nameInDescription(text(a[1]));
                     // Like a direct booking, but with the patient's age, sex and class, and with
                     // ToBeAdmitted set. That mark shows the booking as TO BE ADMITTED on the
                     // board and brings it into list mode 9 once the patient has an open
                     // admission.
                     return insertBooking(c, roomIdOf(a[10]), requiredDateTime(a[0]), lengthOf(a[11]), a[16].toBool(),
                                          {{"Description", text(a[1])},
                                           {"IdNum", text(a[3]).trimmed()},
                                           {"RequestedBy", text(a[4])},
                                           {"ConfirmedBy", text(a[4])},
                                           {"ProcedureCode", text(a[5])},
                                           {"DoctorID1", text(a[6])},
                                           {"DoctorID2", text(a[7])},
                                           {"HospNum", hospNum},
                                           {"PatientName", name},
                                           {"StationCode", text(a[9])},
                                           {"Age", text(a[12])},
                                           {"Sex", text(a[13])},
                                           {"ProcedureDesc", text(a[14])},
                                           {"PatientClass", text(a[15])},
                                           {"ToBeAdmitted", 1}});
                 });

    // Confirmed bookings: the lists by mode and the revocation.
    registry.add(QStringLiteral("SCHEDULE..sp_List_ConfirmedORSchedule"),
                 {param(QStringLiteral("Mode")), param(QStringLiteral("SearchText")), optionalParam(QStringLiteral("TransNum"), QString()),
                  optionalParam(QStringLiteral("ScheduleDate"), QString()), optionalParam(QStringLiteral("SearchBy"), QString())},
                 ProcAccess::Reads, confirmedSchedules);
    // The counterpart for confirmed bookings: it acts on state C alone and can store a reason.
    registry.add(QStringLiteral("SCHEDULE..sp_Revoke_Confirmed_ORSchedule"),
                 {param(QStringLiteral("IdNum")), param(QStringLiteral("ProcedureCode")), param(QStringLiteral("UserID")),
                  param(QStringLiteral("TransNum")), optionalParam(QStringLiteral("Reason"))},
                 ProcAccess::Writes, [](db::Connection &c, const db::Params &a) { return revoke(c, a[2], a[3], Confirmed, a[4]); });

    // The booking check and the booking step on their own, for the screens that book a room directly.
    registry.add(QStringLiteral("SCHEDULE..sp_Check_ORRoomSchedule"),
                 {db::param(QStringLiteral("RoomID")), db::param(QStringLiteral("StartTime")),
                  db::param(QStringLiteral("EndTime"))},
                 db::ProcAccess::Reads, checkRoomSchedule);
    // ERCase defaults to 0, so a caller that leaves it out gets the clash check.
    registry.add(QStringLiteral("SCHEDULE..sp_Book_ORRoom"),
                 {db::param(QStringLiteral("TransNum")), db::param(QStringLiteral("RoomID")),
                  db::param(QStringLiteral("StartTime")), db::param(QStringLiteral("Length")),
                  db::param(QStringLiteral("IdNum")), db::param(QStringLiteral("HospNum")),
                  db::param(QStringLiteral("UserID")), db::optionalParam(QStringLiteral("ERCase"), 0)},
                 db::ProcAccess::Writes, bookRoom);

    // The station log, as screens write it through the database.
    registry.add(QStringLiteral("STATION..sp_Save_Station_Logs"), params({"Idnum", "Remarks", "UserID", "StationID"}),
                 ProcAccess::Writes, [](db::Connection &c, const db::Params &a) {
                     // The time comes from the database server and the host name from this
                     // program, so the caller supplies neither.
                     c.execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, "
                                              "StationID) VALUES (?, GETDATE(), ?, ?, ?, ?)"),
                               {text(a[0]), text(a[1]), text(a[2]), db::Dialect::workstationName(), text(a[3])});
                     return db::ResultSet();
                 });
}

} // namespace hospital_db
