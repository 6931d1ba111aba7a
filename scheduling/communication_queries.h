#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

#include "ResultSet.h"

#include <QVariantList>

namespace db {
class Connection;
}

// The ward requests waiting for the operating room, their confirmation into a room and their revocation.
namespace scheduling {

// The pending requests, fields by position as the pending list shows them (TransNum in field 9).
db::ResultSet pendingScheduleRequests(db::Connection &c);
// The "Room Name" of every room of SCHEDULE..sp_List_ORRooms, in its order.
QStringList requestRoomNames(db::Connection &c);
// The RoomID of the room of that name (SCHEDULE..sp_Get_ORRoom, the first row) as text; "" for none.
QString requestRoomId(db::Connection &c, const QString &roomName);

// What a confirmation passes to the update procedure; the linked procedure takes the second block too.
struct RequestConfirmation
{
    QString roomId;
    int length = 0; // minutes
    QString description;
    QString requestKey; // as the pending list gave it
    QString procedureCode;
    QString userId;
    QString surgeonId;          // as in its box; the procedure's 7th argument is trimmed, the 16th not
    QString anesthesiologistId; // likewise, 8th and 17th
    qint64 transNum = 0;
    QString coSurgeonName1, coSurgeonName2, coSurgeonName3;
    QString procedureDesc;
    bool linked = false;
    QString patientName;
    QDate scheduleDay;
    QString remarks;
    QString circulatingNurse, scrubNurse;
    QString coSurgeonId1, coSurgeonId2;
    // The start shown on the confirmation panel: written with the confirmation, so that the start the
    // room was tested with is the start the entry keeps.
    QDateTime start;
};
// The procedure's arguments: 13, or 27 for the linked one, without the ER-case flag.
QVariantList confirmationArguments(const RequestConfirmation &r);
// Confirms the request in one transaction: the entry's start and schedule date first (only while it is
// still a request), then the update procedure, which checks the room against that start. Throws
// db::DbError: 50010 room taken (unless erCase), 50011 the request was confirmed or revoked meanwhile.
void confirmScheduleRequest(db::Connection &c, const RequestConfirmation &r, bool erCase);
// Revokes the request (SCHEDULE..sp_Revoke_ORSchedule_Request); 50011 when it is no longer a request.
void revokeScheduleRequest(db::Connection &c, const QString &requestKey, const QString &procedureCode, const QString &userId,
                           qint64 transNum);

} // namespace scheduling
