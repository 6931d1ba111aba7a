/*
 * Finds out whether a room is free for a booking, and wraps the write so that a room taken in the
 * meantime leads back to the same question instead of an error.
 */
#include "ScheduleBooking.h"

#include "DbError.h"
#include "ORBooking.h"
#include "RoomBooking.h"
#include "Session.h"
#include "room_booking_queries.h"

namespace scheduling {

std::optional<bool> askRoomFree(const QString &roomId, const QDateTime &start, const QDateTime &end, qint64 ownTransNum)
{
    const QString own = ownTransNum == 0 ? QString() : QString::number(ownTransNum);
    bool clash = false;
    // The yes-or-no result of IsORRoomFree cannot tell a free room from a Yes at a clash, so
    // clashes are noted here first.
    for (const core::BookingClash &c : core::roomClashes(core::connection(), roomId, start, end))
        clash = clash || own.isEmpty() || c.transNum != own;
    if (!core::IsORRoomFree(roomId, start, end, own))
        return std::nullopt;
    return clash;
}

bool writeBooking(const QString &roomId, const QDateTime &start, const QDateTime &end, qint64 ownTransNum, bool erCase,
                  const std::function<void(bool erCase)> &write)
{
    for (;;) {
        try {
            write(erCase);
            return true;
        } catch (const db::DbError &e) {
            if (erCase || e.code() != hospital_db::RoomTakenCode)
                throw;
        }
        const std::optional<bool> again = askRoomFree(roomId, start, end, ownTransNum);
        if (!again)
            return false;
        // No clash left gives false and an ordinary write again; after a Yes the next refusal is
        // thrown to the caller.
        erCase = *again;
    }
}

} // namespace scheduling
