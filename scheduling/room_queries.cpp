/*
 * Reads and changes the operating rooms, the procedures assigned to them and the day parameters,
 * by SQL and stored procedures on the caller's connection. A change opens a transaction, makes its
 * write, adds a log row through writeLog and only then commits, and that order must be kept.
 * addRoom ends differently: its commit goes through a helper that can look the room up when the
 * outcome is in doubt. The reads open no transaction of their own, so removeProcedure can call one
 * of them inside its own.
 */
#include "room_queries.h"

#include "CommitOutcome.h"
#include "Connection.h"
#include "DbError.h"
#include "Session.h"
#include "Transaction.h"

namespace scheduling {

namespace {

QString statusDigit(bool active) { return active ? QStringLiteral("1") : QStringLiteral("0"); }
// The stored procedures are given this letter, while the log remarks carry the digit above. The
// reads here count 'Y' or a missing status as active, so X comes back as inactive.
QString statusLetter(bool active) { return active ? QStringLiteral("Y") : QStringLiteral("X"); }

// Writes on the caller's connection, so the row belongs to the caller's transaction only when this
// is called before the commit. The station code comes from the session.
void writeLog(db::Connection &c, const QString &remarks, const QString &userId)
{
    c.call(QStringLiteral("STATION..sp_Save_Station_Logs"), {QString(), remarks, userId, core::session().StationCode});
}

// Id and name must both match, so an older room of the same name is not taken for the one just
// added.
bool roomStands(db::Connection &c, const QString &id, const QString &name)
{
    return !c.scalar(QStringLiteral("SELECT 1 FROM SCHEDULE..tbORRoom WHERE RoomID = ? AND RoomName = ?"), {id.toLongLong(), name})
                .isNull();
}

QString addRoomRow(db::Connection &c, const QString &name, const QString &status)
{
    db::ResultSet rs = c.call(QStringLiteral("SCHEDULE..sp_AddORRoom"), {name, status});
    rs.next();
    return rs.text(QStringLiteral("RoomID"));
}

} // namespace

db::ResultSet roomGrid(db::Connection &c)
{
    return c.query(QStringLiteral("SELECT CAST(RoomID AS VARCHAR(20)) AS \"Room ID\", RoomName AS \"Room Name\", "
                                  "CASE WHEN COALESCE(Status, 'Y') = 'Y' THEN 'Active' ELSE 'Inactive' END AS \"Status\" "
                                  "FROM SCHEDULE..tbORRoom ORDER BY SortOrder, RoomID"));
}

QString nextRoomId(db::Connection &c)
{
    // With rooms 1, 2 and 7 this gives "8": gaps are not filled. Nothing is reserved, so two
    // screens may show the same number.
    return QString::number(c.scalar(QStringLiteral("SELECT COALESCE(MAX(RoomID), 0) + 1 FROM SCHEDULE..tbORRoom")).toLongLong());
}

QStringList activeRoomNames(db::Connection &c)
{
    QStringList names;
    db::ResultSet rs = c.query(QStringLiteral("SELECT RoomName AS \"Room Name\" FROM SCHEDULE..tbORRoom "
                                              "WHERE COALESCE(Status, 'Y') = 'Y' ORDER BY RoomName"));
    while (rs.next())
        names << rs.text(QStringLiteral("Room Name"));
    return names;
}

QString roomIdByName(db::Connection &c, const QString &name)
{
    // Should several rooms share the name, the one with the lowest id comes first.
    const QVariant id = c.scalar(QStringLiteral("SELECT RoomID FROM SCHEDULE..tbORRoom WHERE RoomName = ? ORDER BY RoomID"), {name});
    return id.isNull() ? QString() : id.toString();
}

bool roomNameExists(db::Connection &c, const QString &name, const QString &roomId)
{
    // The id is compared as text below, so blanks around it would make the room count as another
    // one.
    const QString id = roomId.trimmed();
    QString sql = QStringLiteral("SELECT COUNT(*) FROM SCHEDULE..tbORRoom WHERE lower(TRIM(RoomName)) = lower(TRIM(?))");
    db::Params params{name};
    // With id "7", room 7 is left out and may keep its own name when saved; with a blank id, as
    // for a new room, every room is compared. The id is appended last because the values must
    // follow the order of the placeholders.
    if (!id.isEmpty()) {
        sql += QStringLiteral(" AND CAST(RoomID AS VARCHAR(20)) <> ?");
        params << id;
    }
    return c.scalar(sql, params).toLongLong() > 0;
}

std::optional<QString> assignedRoomName(db::Connection &c, const QString &code)
{
    // The left join keeps an assignment whose room row is gone; the stored name then stands in, or
    // "" if that is missing too. An empty text therefore still means assigned, unlike nullopt.
    db::ResultSet rs = c.query(QStringLiteral("SELECT COALESCE(r.RoomName, p.RoomName, '') AS RoomName FROM SCHEDULE..tbProcedureRoom p "
                                              "LEFT JOIN SCHEDULE..tbORRoom r ON r.RoomID = p.RoomID "
                                              "WHERE p.Code = ? ORDER BY p.RoomID"),
                               {code});
    if (!rs.next())
        return std::nullopt;
    return rs.text(QStringLiteral("RoomName"));
}

db::ResultSet roomProcedures(db::Connection &c, const QString &roomId)
{
    // Comparing the id as text lets a blank or non-numeric id simply match no rows, with no
    // conversion that could fail.
    return c.query(QStringLiteral("SELECT Code AS \"Code\", ProcedureDesc AS \"Procedure\" FROM SCHEDULE..tbProcedureRoom "
                                  "WHERE CAST(RoomID AS VARCHAR(20)) = ? ORDER BY RoomName, Code"),
                   {roomId.trimmed()});
}

QString addRoom(db::Connection &c, const QString &name, bool active, const QString &userId)
{
    db::Transaction tx(c);
    // The id is read before the commit because the lookup after an unanswered commit needs it, and
    // so does the message for an unknown outcome.
    const QString id = addRoomRow(c, name, statusLetter(active));
    writeLog(c, QStringLiteral("ADD ROOM: ") + name + QStringLiteral(" ROOM ID: ") + id + QStringLiteral(" STATUS: ") + statusDigit(active),
             userId);
    // The lookup runs on the connection handed to it, not on c, whose commit went unanswered.
    const db::CommitResult commit =
        db::commitOrLookUp(tx, c, [&](db::Connection &fresh) { return roomStands(fresh, id, name); });
    // A room that stands refuses a second add by its name, so the screens need no more than the error box.
    if (commit.outcome == db::CommitOutcome::RolledBack)
        throw db::DbError(QStringLiteral("The database stopped answering while the room was being added. Once it answered "
                                         "again, the room was found not added. Please add it again."),
                          QStringLiteral("08006"), {}, db::ErrorKind::LostConnection);
    // Here the room may exist after all, so the message names its id and points to the list
    // instead of asking for a second add.
    if (commit.outcome == db::CommitOutcome::Unknown)
        throw db::DbError(QStringLiteral("The database stopped answering while the room was being added, and it cannot be "
                                         "found out whether it was added as room %1. The list of rooms shows it once the "
                                         "database answers again.")
                              .arg(id),
                          QStringLiteral("08006"), {}, db::ErrorKind::LostConnection);
    return id;
}

void saveRoom(db::Connection &c, const QString &roomId, const QString &name, bool active, const QString &userId)
{
    db::Transaction tx(c);
    c.call(QStringLiteral("SCHEDULE..sp_UpdateORRoom"), {name, roomId.trimmed(), statusLetter(active)});
    writeLog(c, QStringLiteral("UPDATE ROOM: ") + roomId + QStringLiteral("Room: ") + name + QStringLiteral(" STATUS: ") + statusDigit(active),
             userId);
    tx.commit();
}

void assignProcedure(db::Connection &c, const QString &roomId, const QString &roomName, const QString &code,
                     const QString &description, const QString &userId)
{
    db::Transaction tx(c);
    // Only the same pair of procedure and room is deleted, so assigning the pair again leaves one
    // row with the current name and description. Assignments of the procedure to other rooms stay.
    c.execute(QStringLiteral("DELETE FROM SCHEDULE..tbProcedureRoom WHERE Code = ? AND RoomID = ?"), {code, roomId.toLongLong()});
    c.execute(QStringLiteral("INSERT INTO SCHEDULE..tbProcedureRoom (RoomID, RoomName, Code, ProcedureDesc) VALUES (?, ?, ?, ?)"),
              {roomId.toLongLong(), roomName, code, description});
    writeLog(c, QStringLiteral("ADD PROCEDURE: ") + description + QStringLiteral(" CODE: ") + code + QStringLiteral(" ROOM: ") + roomName
                    + QStringLiteral(" ROOM ID: ") + roomId,
             userId);
    tx.commit();
}

QString removeProcedure(db::Connection &c, const QString &code, const QString &userId)
{
    db::Transaction tx(c);
    // The room has to be read before the delete, which removes the rows it is found through. A
    // procedure without an assignment gives "" here, and the attempt is still logged.
    const QString room = assignedRoomName(c, code).value_or(QString());
    c.execute(QStringLiteral("DELETE FROM SCHEDULE..tbProcedureRoom WHERE Code = ?"), {code});
    writeLog(c, QStringLiteral("DELETE PROCEDURE: ") + code + QStringLiteral("Assigned Room: ") + room, userId);
    tx.commit();
    return room;
}

db::ResultSet scheduleRooms(db::Connection &c)
{
    return c.call(QStringLiteral("SCHEDULE..sp_List_ORRooms"));
}

void renameScheduleRoom(db::Connection &c, const QString &name, qint64 roomId, const QString &userId)
{
    db::Transaction tx(c);
    // Unlike saveRoom, this passes no status, only the name and the id.
    c.call(QStringLiteral("SCHEDULE..sp_UpdateORRoom"), {name, roomId});
    writeLog(c, QStringLiteral("UPDATE ROOM: ") + QString::number(roomId) + QStringLiteral("Room: ") + name, userId);
    tx.commit();
}

std::optional<DayParameters> dayParameters(db::Connection &c)
{
    // Only the first row is used, the one with the lowest ApplicationID.
    db::ResultSet rs = c.query(QStringLiteral("SELECT StartTime, DayLength, ScheduleIncrement FROM SCHEDULE..tbORApplication ORDER BY ApplicationID"));
    if (!rs.next())
        return std::nullopt;
    QTime start = QTime::fromString(rs.text(QStringLiteral("StartTime")).trimmed(), QStringLiteral("HH:mm:ss"));
    // A value that is not plain "HH:mm:ss" text, such as one with a date in front, fails the parse
    // above; it is then read as a date and time, of which only the time is kept.
    if (!start.isValid())
        start = rs.dateTime(QStringLiteral("StartTime")).time();
    return DayParameters{rs.integer(QStringLiteral("DayLength")), rs.integer(QStringLiteral("ScheduleIncrement")), start};
}

void saveDayParameters(db::Connection &c, int dayLength, int increment, const QString &userId)
{
    db::Transaction tx(c);
    c.call(QStringLiteral("SCHEDULE..sp_Update_ScheduleParameters"), {dayLength, increment});
    writeLog(c, QStringLiteral("UPDATE SCHEDULE PARAMETERS: DAY LENGTH: %1 INCREMENT: %2").arg(dayLength).arg(increment), userId);
    tx.commit();
}

} // namespace scheduling
