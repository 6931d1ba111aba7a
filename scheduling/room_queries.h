#pragma once

#include <QString>
#include <QTime>
#include <QStringList>
#include <optional>

namespace db {
class Connection;
class ResultSet;
}

// The operating rooms and the procedures assigned to each, as the room screens read and change them.
// Each change and its station-log row are one transaction: both stand or neither does.
namespace scheduling {

// Every room for the room grid: "Room ID" (whole, however large), "Room Name", "Status" ("Active" or
// "Inactive", a missing status counting as active), in the rooms' sort order.
db::ResultSet roomGrid(db::Connection &c);
// The id the next room is expected to get: the highest plus one, "1" without rooms. The database
// assigns the real one at the insert.
QString nextRoomId(db::Connection &c);
// The names of the active rooms, by name.
QStringList activeRoomNames(db::Connection &c);
// The id of the room of exactly that name (inactive rooms count); "" when there is none.
QString roomIdByName(db::Connection &c, const QString &name);
// True when another room than `roomId` (any room, when it is blank) has this name, blanks at the ends
// and letter case not counting.
bool roomNameExists(db::Connection &c, const QString &name, const QString &roomId);

// The room the procedure is assigned to (the first the database returns), by its current name; the
// name stored with the assignment only when the room is gone. nullopt when it is not assigned.
std::optional<QString> assignedRoomName(db::Connection &c, const QString &code);
// The procedures of one room: "Code" and "Procedure".
db::ResultSet roomProcedures(db::Connection &c, const QString &roomId);

// Adds a room (the database draws its id), logged in the user's name; gives the new id. A commit left
// unanswered is settled by looking for the room; one found not added, or not to be found out, throws.
QString addRoom(db::Connection &c, const QString &name, bool active, const QString &userId);
// Renames a room and sets whether it is active, logged in the user's name.
void saveRoom(db::Connection &c, const QString &roomId, const QString &name, bool active, const QString &userId);
// Assigns the procedure to the room, replacing the same pair, logged in the user's name.
void assignProcedure(db::Connection &c, const QString &roomId, const QString &roomName, const QString &code,
                     const QString &description, const QString &userId);
// Removes every assignment of the procedure, logged with the room it was found in; gives that room.
QString removeProcedure(db::Connection &c, const QString &code, const QString &userId);

// The day board's room list: the rows of SCHEDULE..sp_List_ORRooms (the id, then "Room Name").
db::ResultSet scheduleRooms(db::Connection &c);
// The day board's rename of a room (its add is addRoom, active), logged in the user's name.
void renameScheduleRoom(db::Connection &c, const QString &name, qint64 roomId, const QString &userId);

// The day parameters in SCHEDULE..tbORApplication.
struct DayParameters
{
    int dayLength = 0; // hours
    int increment = 0; // minutes
    QTime dayStart;    // invalid when the row holds no readable time
};
std::optional<DayParameters> dayParameters(db::Connection &c);
void saveDayParameters(db::Connection &c, int dayLength, int increment, const QString &userId);

} // namespace scheduling
