/*
 * Checks an operating room for clashes and books it, putting a clash to the user as a Yes or No
 * question. IsORRoomFree only asks, while BookORRoom writes and may try twice, the second time
 * with the user's consent.
 */
#include "RoomBooking.h"

#include "MessageBox.h"
#include "Session.h"
#include "room_booking_queries.h"

#include <QLocale>
#include <stdexcept>

namespace core {

namespace {

// Closing the box without choosing Yes counts as No.
bool userGoesOnForER(const BookingClash &clash)
{
    return ui::showMessage(nullptr, roomClashQuestion(clash), QStringLiteral("Confirmation"), ui::Icon::Information,
                           QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
}

void requireValid(const QDateTime &t)
{
    if (!t.isValid())
        throw std::invalid_argument("The date and time of the operation are not valid.");
}

} // namespace

// The C locale keeps the wording independent of the station's language: 14:30 to 16:00 reads
// "02:30:00 PM-04:00:00 PM".
QString roomClashQuestion(const BookingClash &clash)
{
    const QLocale c = QLocale::c();
    return QStringLiteral("An operation is already scheduled in this room on ")
           + c.toString(clash.start, QStringLiteral("MM/dd/yyyy")) + QStringLiteral(" from ")
           + c.toString(clash.start, QStringLiteral("hh:mm:ss AP")) + u'-' + c.toString(clash.end, QStringLiteral("hh:mm:ss AP"))
           + QStringLiteral(". Would you like to continue for an ER case?");
}

bool IsORRoomFree(const QString &roomId, const QDateTime &newStart, const QDateTime &newEnd,
                  const QString &bookingNumber)
{
    requireValid(newStart);
    requireValid(newEnd);
    // The first clash with another booking decides: one question is asked and its answer is
    // returned. An empty booking number exempts none.
    for (const BookingClash &clash : roomClashes(connection(), roomId, newStart, newEnd))
        if (bookingNumber.isEmpty() || clash.transNum != bookingNumber)
            return userGoesOnForER(clash);
    return true;
}

bool BookORRoom(ORBooking &booking)
{
    requireValid(booking.start);
    db::Connection &c = connection();
    // The first try does not override a clash; if it fails without reporting one, there is nothing
    // to ask and the result is false.
    BookingOutcome outcome = bookRoom(c, booking, false);
    if (!outcome.booked) {
        if (!outcome.clash || !userGoesOnForER(*outcome.clash))
            return false;
        outcome = bookRoom(c, booking, true);
    }
    // The number is stored only on success, so a refused booking keeps the one it had.
    if (outcome.booked)
        booking.transNum = outcome.transNum;
    return outcome.booked;
}

} // namespace core
