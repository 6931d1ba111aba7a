/*
 * Asks the database which bookings stand in an interval, and books a room through a procedure that
 * answers with one row. That row describes either the booking written or the one in the way, and
 * the Result column decides which.
 */
#include "room_booking_queries.h"

#include "Connection.h"
#include "Transaction.h"

namespace core {

QList<BookingClash> roomClashes(db::Connection &c, const QString &roomId, const QDateTime &start, const QDateTime &end)
{
    db::ResultSet rs = c.call(QStringLiteral("SCHEDULE..sp_Check_ORRoomSchedule"), {roomId, start, end});
    QList<BookingClash> clashes;
    while (rs.next())
        clashes.append({rs.text(QStringLiteral("TransNum")), rs.dateTime(QStringLiteral("StartTime")),
                        rs.dateTime(QStringLiteral("EndTime"))});
    return clashes;
}

BookingOutcome bookRoom(db::Connection &c, const ORBooking &booking, bool emergencyCase)
{
    // The lambda can run more than once, so the outcome is built inside it and nothing from an
    // abandoned run is carried over.
    return db::retryOnConflict(
        c,
        [&] {
            db::ResultSet rs = c.call(QStringLiteral("SCHEDULE..sp_Book_ORRoom"),
                                      {booking.transNum, booking.roomId, booking.start, booking.length, booking.idNum,
                                       booking.hospNum, booking.userId, emergencyCase ? 1 : 0});
            BookingOutcome outcome;
            // Without a row the outcome is not booked and has no clash, so a caller cannot count
            // on a clash after every refusal.
            if (!rs.next())
                return outcome;
            outcome.booked = rs.text(QStringLiteral("Result")) == u"BOOKED";
            const BookingClash row{rs.text(QStringLiteral("TransNum")), rs.dateTime(QStringLiteral("StartTime")),
                                   rs.dateTime(QStringLiteral("EndTime"))};
            // Any Result other than exactly "BOOKED" puts the row's number and times into the
            // clash and leaves transNum empty.
            if (outcome.booked)
                outcome.transNum = row.transNum;
            else
                outcome.clash = row;
            return outcome;
        },
        20);
}

} // namespace core
