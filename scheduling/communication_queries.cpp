/*
 * Reads the ward requests that wait for the operating room, and confirms or revokes them through
 * stored procedures. A confirmation is the only step here made of two writes, so it alone runs in
 * a transaction; the others are single calls.
 */
#include "communication_queries.h"

#include "Connection.h"
#include "ORBooking.h"
#include "Transaction.h"

namespace scheduling {

db::ResultSet pendingScheduleRequests(db::Connection &c)
{
    return c.call(QStringLiteral("SCHEDULE..sp_GetORSchedule_Request"));
}

QStringList requestRoomNames(db::Connection &c)
{
    db::ResultSet rs = c.call(QStringLiteral("SCHEDULE..sp_List_ORRooms"));
    QStringList names;
    while (rs.next())
        names << rs.text(QStringLiteral("Room Name"));
    return names;
}

// The name is trimmed for the lookup, because requestRoomNames passes names on as read, with any
// padding.
QString requestRoomId(db::Connection &c, const QString &roomName)
{
    db::ResultSet rs = c.call(QStringLiteral("SCHEDULE..sp_Get_ORRoom"), {roomName.trimmed()});
    return rs.next() ? rs.text(QStringLiteral("RoomID")) : QString();
}

db::Params confirmationArguments(const RequestConfirmation &r)
{
    db::Params args{r.roomId,
                    QString::number(r.length),
                    r.description,
                    r.requestKey,
                    r.procedureCode,
                    r.userId,
                    r.surgeonId.trimmed(),
                    r.anesthesiologistId.trimmed(),
                    r.transNum,
                    r.coSurgeonName1,
                    r.coSurgeonName2,
                    r.coSurgeonName3,
                    r.procedureDesc};
    // The arguments go by position, so the linked block repeats the room, surgeon,
    // anesthesiologist and user at its own places and keeps two empty texts as placeholders. 13 +
    // 14 gives the 27 arguments; confirmScheduleRequest then adds the ER flag as the 14th or 28th.
    if (r.linked)
        args << r.patientName << r.roomId << r.surgeonId << r.anesthesiologistId
             << r.scheduleDay.toString(QStringLiteral("yyyy-MM-dd")) << r.userId << r.remarks << r.circulatingNurse
             << r.scrubNurse << QString() << r.coSurgeonId1 << r.coSurgeonId2 << QString() << r.procedureDesc;
    return args;
}

void confirmScheduleRequest(db::Connection &c, const RequestConfirmation &r, bool erCase)
{
    db::retryOnConflict(c, [&] {
        db::Transaction tx(c);
        // Seconds are dropped, so 14:35:27 is stored as 14:35:00. The same value goes into
        // StartTime and ScheduleDate.
        const QDateTime start(r.start.date(), QTime(r.start.time().hour(), r.start.time().minute()));
        // The 'R' condition guards against a request that changed meanwhile: the update then
        // touches no row, and the throw leaves before the procedure and the commit are reached.
        if (c.execute(QStringLiteral("UPDATE SCHEDULE..tbORScheduleDetails SET StartTime = ?, ScheduleDate = ? "
                                     "WHERE TransNum = ? AND RecordStatus = 'R'"),
                      {start, start, r.transNum})
            != 1)
            hospital_db::throwStatusChanged(c, r.transNum);
        c.call(r.linked ? QStringLiteral("SCHEDULE..sp_Update_ORSchedule_Request_LinkedToScheduling")
                        : QStringLiteral("SCHEDULE..sp_Update_ORSchedule_Request"),
               confirmationArguments(r) << (erCase ? 1 : 0));
        tx.commit();
    });
}

void revokeScheduleRequest(db::Connection &c, const QString &requestKey, const QString &procedureCode, const QString &userId,
                           qint64 transNum)
{
    c.call(QStringLiteral("SCHEDULE..sp_Revoke_ORSchedule_Request"), {requestKey, procedureCode, userId, transNum});
}

} // namespace scheduling
