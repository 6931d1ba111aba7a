#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include "ResultSet.h"

namespace db {
class Connection;
}

// The operating-room booking step of the hospital database: inside the caller's transaction the room's
// row is locked, its confirmed bookings are read afresh and the new interval is refused when one of them
// stands in the way, so that the check and the write that follows it are one step for every workstation.
namespace hospital_db {

// Thrown (as db::DbError) when a booking would overlap; the text names the booking in the way.
inline const QString RoomTakenCode = QStringLiteral("50010");
// Thrown when an entry is not in the status the change starts from (another workstation came first).
inline const QString StatusChangedCode = QStringLiteral("50011");
// Thrown when the room id names no room.
inline const QString NoSuchRoomCode = QStringLiteral("50012");

// The confirmed bookings of the room that the interval runs into, by booking number (TransNum, StartTime,
// EndTime): its start falls from a booking's first minute up to one minute before its end, its end from
// one minute after a booking's start up to its end, or it encloses a whole booking. Touching ends do not
// clash, and a booking of no length never does. `except` (when not Null) never clashes.
db::ResultSet roomClashes(db::Connection &c, const QVariant &roomId, const QVariant &start, const QVariant &end,
                          const QVariant &except = {});

// Locks the room and refuses (throws) when a confirmed booking of it other than `ownTransNum` (0: none)
// overlaps `start` to `end` (roomClashes), unless `erCase` says the user chose to go on for an emergency.
// Must run inside a transaction.
void checkRoomFree(db::Connection &c, const QVariant &roomId, const QDateTime &start, const QDateTime &end,
                   qint64 ownTransNum, bool erCase);

// The refusal when a status change found the entry in another status than it starts from: names it.
[[noreturn]] void throwStatusChanged(db::Connection &c, qint64 transNum);

// Date-time texts as the scheduling screens send them: "mm/dd/yyyy h:mm:ss AM", "mm/dd/yyyy HH:mm:ss",
// "mm/dd/yyyy " followed by "hh:00:00 PM", "YYYY-MM-DD HH:mm:ss", or a date alone. Invalid when unreadable.
QDateTime parseScheduleDateTime(const QString &text);

} // namespace hospital_db
