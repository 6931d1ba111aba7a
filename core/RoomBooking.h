#pragma once

#include <QDateTime>
#include <QString>

// Whether an operating room is free for a new interval, and the booking step that checks and writes in
// one go, on the session's connection. Database failures throw db::DbError to the caller.
namespace core {

struct BookingClash;
struct ORBooking;

// True when no confirmed booking of the room stands in the way of the interval (the booking numbered
// `bookingNumber`, being changed, never counts against itself), or when the user answers Yes to going on
// for an ER case; false when the user answers No.
bool IsORRoomFree(const QString &roomId, const QDateTime &newStart, const QDateTime &newEnd,
                  const QString &bookingNumber);

// Books the room (or moves the booking named by its transNum), checking again as it writes. At a clash
// the user is asked IsORRoomFree's question; Yes books it for an ER case, No leaves everything as it
// was. True when booked; the booking then carries its number.
bool BookORRoom(ORBooking &booking);

// "An operation is already scheduled in this room on ... Would you like to continue for an ER case?"
QString roomClashQuestion(const BookingClash &clash);

} // namespace core
