#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace db {
class Connection;
}

namespace core {

// A confirmed booking that an interval runs into.
struct BookingClash
{
    QString transNum;
    QDateTime start;
    QDateTime end;
};

// The confirmed bookings of the room that the interval runs into, by booking number.
QList<BookingClash> roomClashes(db::Connection &c, const QString &roomId, const QDateTime &start, const QDateTime &end);

// A booking of an operating room: a new one while transNum is empty, else the change of that booking.
struct ORBooking
{
    QString transNum;
    QString roomId;
    QDateTime start;
    int length = 0; // minutes
    QString idNum;
    QString hospNum;
    QString userId;
};

struct BookingOutcome
{
    bool booked = false;
    QString transNum;                  // the booking written
    std::optional<BookingClash> clash; // what stood in the way when nothing was written
};

// Checks the room and writes the booking in one atomic step of the database, on any workstation's
// connection; a clash is written only for an emergency case. Runs again when the engine reports a
// conflict with another workstation.
BookingOutcome bookRoom(db::Connection &c, const ORBooking &booking, bool emergencyCase);

} // namespace core
