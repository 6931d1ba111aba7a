/*
 * Refuses room bookings that overlap a confirmed one, and words the errors the booking code
 * throws. checkRoomFree locks the room's row, then has roomClashes list the bookings in the way
 * and reports the first. Nothing is written here, so the caller must save its booking in the same
 * transaction, while the lock still holds. throwStatusChanged and parseScheduleDateTime stand
 * apart from that path.
 */
#include "ORBooking.h"

#include "Connection.h"
#include "DbError.h"

#include <QStringList>

namespace hospital_db {

db::ResultSet roomClashes(db::Connection &c, const QVariant &roomId, const QVariant &start, const QVariant &end, const QVariant &except)
{
    const db::Dialect &d = c.dialect();
    const QString s = QStringLiteral("b.StartTime");
    // An unset length counts as 0, which the length test in the query then drops.
    const QString length = QStringLiteral("COALESCE(b.Length, 0)");
    // A clashing booking starts no later than the new one ends, nor earlier than the room's longest
    // confirmed booking before its start: bounds the index on the room and start time can seek.
    const QString longest = QStringLiteral("-(SELECT COALESCE(MAX(m.Length), 0) FROM SCHEDULE..tbORScheduleDetails m "
                                           "WHERE m.RoomID = ? AND m.RecordStatus = 'C')");
    // For a booking at 9:00 of 60 minutes, %1 is 10:00, %4 is 9:59 and %5 is 9:01. A new one
    // starting at 10:00 or ending at 9:00 passes; 9:59 to 10:30 clashes by its start.
    QString sql = QStringLiteral("SELECT b.TransNum, b.StartTime, %1 AS EndTime FROM SCHEDULE..tbORScheduleDetails b "
                                 "WHERE b.RoomID = ? AND b.RecordStatus = 'C' AND %2 > 0 AND b.StartTime <= ? AND b.StartTime >= %6 "
                                 "AND ((? >= %3 AND ? <= %4) OR (? >= %5 AND ? <= %1) OR (? <= %3 AND ? >= %1))")
                      .arg(d.addMinutes(s, length), length, s, d.addMinutes(s, length + QStringLiteral(" - 1")),
                           d.addMinutes(s, QStringLiteral("1")), d.addMinutes(QStringLiteral("?"), longest));
    // Bound by position, in the order of the question marks: %6 takes two of them, the start and
    // then the room of its subquery.
    db::Params params = {roomId, end, start, roomId, start, start, end, end, start, end};
    // Left out when Null: a comparison with NULL is true for no row, so every clash would be
    // hidden.
    if (!except.isNull()) {
        sql += QStringLiteral(" AND b.TransNum <> ?");
        params.append(except);
    }
    return c.query(sql + QStringLiteral(" ORDER BY b.TransNum"), params);
}

void checkRoomFree(db::Connection &c, const QVariant &roomId, const QDateTime &start, const QDateTime &end,
                   qint64 ownTransNum, bool erCase)
{
    const db::Dialect &d = c.dialect();
    // Bookings of one room queue behind its row, so the read below sees every booking committed before.
    db::ResultSet room = c.query(QStringLiteral("SELECT RoomID FROM SCHEDULE..tbORRoom WHERE RoomID = ?") + d.lockRows(),
                                 {roomId});
    if (!room.next())
        throw db::DbError(QStringLiteral("The operating room %1 does not exist.").arg(roomId.toString()), NoSuchRoomCode);
    // Comes after the lock, so an emergency still needs an existing room and waits its turn for
    // it.
    if (erCase)
        return;
    // A booking being moved must not clash with its own old row; 0 becomes Null, which excludes
    // nothing.
    db::ResultSet clash = roomClashes(c, roomId, start, end, ownTransNum == 0 ? QVariant() : QVariant(ownTransNum));
    if (!clash.next())
        return;
    const QDateTime s = clash.dateTime(QStringLiteral("StartTime"));
    const QDateTime e = clash.dateTime(QStringLiteral("EndTime"));
    throw db::DbError(QStringLiteral("An operation is already scheduled in this room on %1 from %2-%3.")
                          .arg(s.toString(QStringLiteral("MM/dd/yyyy")), s.toString(QStringLiteral("hh:mm:ss AP")),
                               e.toString(QStringLiteral("hh:mm:ss AP"))),
                      RoomTakenCode);
}

void throwStatusChanged(db::Connection &c, qint64 transNum)
{
    // Read afresh, so the message names the status as it is now.
    const QVariant now = c.scalar(QStringLiteral("SELECT RecordStatus FROM SCHEDULE..tbORScheduleDetails WHERE TransNum = ?"),
                                  {transNum});
    const QString status = now.toString();
    QString what;
    if (now.isNull())
        what = QStringLiteral("does not exist");
    else if (status == QLatin1String("C"))
        what = QStringLiteral("has already been confirmed");
    else if (status == QLatin1String("X"))
        what = QStringLiteral("has already been revoked");
    else if (status == QLatin1String("R"))
        what = QStringLiteral("is still a request");
    else
        what = QStringLiteral("has the status %1").arg(status);
    throw db::DbError(QStringLiteral("Schedule %1 %2; it was not changed.").arg(transNum).arg(what), StatusChangedCode);
}

QDateTime parseScheduleDateTime(const QString &text)
{
    // Runs of spaces shrink to one, since the formats below expect a single space between date and
    // time.
    const QString t = text.simplified().toUpper();
    static const QStringList formats = {
        QStringLiteral("M/d/yyyy h:mm:ss AP"), QStringLiteral("M/d/yyyy h:mm AP"), QStringLiteral("M/d/yyyy H:mm:ss"),
        QStringLiteral("M/d/yyyy H:mm"),       QStringLiteral("yyyy-MM-dd H:mm:ss"), QStringLiteral("yyyy-MM-dd H:mm:ss.zzz"),
        QStringLiteral("yyyy-MM-dd H:mm"),
    };
    // A format must match the whole text, so a time without AM or PM falls through to the 24-hour
    // ones: 2:30 is read as night, not afternoon.
    for (const QString &f : formats) {
        const QDateTime dt = QDateTime::fromString(t, f);
        if (dt.isValid())
            return dt;
    }
    for (const QString &f : {QStringLiteral("M/d/yyyy"), QStringLiteral("yyyy-MM-dd")}) {
        const QDate day = QDate::fromString(t, f);
        if (day.isValid())
            return day.startOfDay();
    }
    return {};
}

} // namespace hospital_db
