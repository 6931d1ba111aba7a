#include "Connection.h"
#include "DbError.h"
#include "ProcedureRegistry.h"
#include "Procedures.h"

#include <QDateTime>
#include <optional>

namespace hospital_db {

namespace {

// Compared to the second, as the scheduling screens give their times.
QVariant wholeSeconds(const QVariant &value)
{
    const QDateTime t = db::value::dateTime(value);
    if (!t.isValid())
        throw db::DbError(QStringLiteral("'%1' is not a date and time of an operation.").arg(db::value::text(value)),
                          QStringLiteral("241"));
    return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute(), t.time().second()));
}

// A room number as the rooms are keyed; nullopt for text that names no room.
std::optional<int> roomNumber(const QVariant &value)
{
    bool ok = false;
    const int room = db::value::text(value).trimmed().toInt(&ok);
    return ok ? std::optional<int>(room) : std::nullopt;
}

// The confirmed bookings of the room that the interval runs into, by booking number: its start falls from
// a booking's first minute up to one minute before its end, its end from one minute after a booking's
// start up to its end, or it encloses a whole booking. Touching ends do not clash, and a booking of no
// length never does.
db::ResultSet clashes(db::Connection &c, int room, const QVariant &start, const QVariant &end, const QVariant &except = {})
{
    const db::Dialect &d = c.dialect();
    const QString s = QStringLiteral("b.StartTime");
    const QString length = QStringLiteral("COALESCE(b.Length, 0)");
    QString sql = QStringLiteral("SELECT b.TransNum, b.StartTime, %1 AS EndTime FROM SCHEDULE..tbORScheduleDetails b "
                                 "WHERE b.RoomID = ? AND b.RecordStatus = 'C' AND %2 > 0 "
                                 "AND ((? >= %3 AND ? <= %4) OR (? >= %5 AND ? <= %1) OR (? <= %3 AND ? >= %1))")
                      .arg(d.addMinutes(s, length), length, s, d.addMinutes(s, length + QStringLiteral(" - 1")),
                           d.addMinutes(s, QStringLiteral("1")));
    db::Params params = {room, start, start, end, end, start, end};
    if (!except.isNull()) {
        sql += QStringLiteral(" AND b.TransNum <> ?");
        params.append(except);
    }
    return c.query(sql + QStringLiteral(" ORDER BY b.TransNum"), params);
}

db::ResultSet checkRoomSchedule(db::Connection &c, const QVariantList &args)
{
    const std::optional<int> room = roomNumber(args.at(0));
    if (!room)
        return db::ResultSet::fromRows({QStringLiteral("TransNum"), QStringLiteral("StartTime"), QStringLiteral("EndTime")}, {});
    return clashes(c, *room, wholeSeconds(args.at(1)), wholeSeconds(args.at(2)));
}

// Books the room, or moves a booking (TransNum given), in the one transaction of the call: the room's row
// is locked first, so that a second workstation booking the same room waits here and then sees this
// booking. A clash is written only for an emergency case (ERCase 1); otherwise nothing is written and the
// first clashing booking comes back.
db::ResultSet bookRoom(db::Connection &c, const QVariantList &args)
{
    const QString transNumText = db::value::text(args.at(0)).trimmed();
    const std::optional<int> room = roomNumber(args.at(1));
    const QVariant start = wholeSeconds(args.at(2));
    const int length = db::value::integer(args.at(3));
    const bool erCase = db::value::flag(args.at(7));
    const QStringList columns = {QStringLiteral("Result"), QStringLiteral("TransNum"), QStringLiteral("StartTime"),
                                 QStringLiteral("EndTime")};

    if (!room || !c.query(QStringLiteral("SELECT RoomID FROM SCHEDULE..tbORRoom WHERE RoomID = ?") + c.dialect().lockRows(),
                          {*room})
                      .next())
        throw db::DbError(QStringLiteral("There is no operating room '%1'.").arg(db::value::text(args.at(1)).trimmed()),
                          QStringLiteral("50000"));
    if (length < 0)
        throw db::DbError(QStringLiteral("The length of an operation cannot be negative."), QStringLiteral("50000"));
    QVariant transNum;
    if (!transNumText.isEmpty()) {
        bool ok = false;
        transNum = transNumText.toLongLong(&ok);
        if (!ok || !c.query(QStringLiteral("SELECT TransNum FROM SCHEDULE..tbORScheduleDetails WHERE TransNum = ?"), {transNum})
                        .next())
            throw db::DbError(QStringLiteral("There is no operating-room booking %1.").arg(transNumText), QStringLiteral("50000"));
    }
    const QVariant end = QDateTime(start.toDateTime()).addSecs(qint64(length) * 60);

    if (!erCase) {
        db::ResultSet clash = clashes(c, *room, start, end, transNum);
        if (clash.next())
            return db::ResultSet::fromRows(columns, {{QStringLiteral("CLASH"), clash.value(0), clash.value(1), clash.value(2)}});
    }
    if (transNum.isNull()) {
        c.execute(QStringLiteral("INSERT INTO SCHEDULE..tbORScheduleDetails (RoomID, IdNum, HospNum, StartTime, Length, "
                                 "RecordStatus, UserID, TransDate) VALUES (?, ?, ?, ?, ?, 'C', ?, GETDATE())"),
                  {*room, args.at(4), args.at(5), start, length, args.at(6)});
        transNum = c.lastIdentity();
    } else {
        c.execute(QStringLiteral("UPDATE SCHEDULE..tbORScheduleDetails SET RoomID = ?, StartTime = ?, Length = ?, "
                                 "RecordStatus = 'C', UserID = ?, TransDate = GETDATE() WHERE TransNum = ?"),
                  {*room, start, length, args.at(6), transNum});
    }
    return db::ResultSet::fromRows(columns, {{QStringLiteral("BOOKED"), transNum, start, end}});
}

} // namespace

void registerSchedulingProcedures(db::ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("SCHEDULE..sp_Check_ORRoomSchedule"),
                 {db::param(QStringLiteral("RoomID")), db::param(QStringLiteral("StartTime")),
                  db::param(QStringLiteral("EndTime"))},
                 db::ProcAccess::Reads, checkRoomSchedule);
    registry.add(QStringLiteral("SCHEDULE..sp_Book_ORRoom"),
                 {db::param(QStringLiteral("TransNum")), db::param(QStringLiteral("RoomID")),
                  db::param(QStringLiteral("StartTime")), db::param(QStringLiteral("Length")),
                  db::param(QStringLiteral("IdNum")), db::param(QStringLiteral("HospNum")),
                  db::param(QStringLiteral("UserID")), db::optionalParam(QStringLiteral("ERCase"), 0)},
                 db::ProcAccess::Writes, bookRoom);
}

} // namespace hospital_db
