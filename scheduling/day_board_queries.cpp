/*
 * Supplies the day board with its rooms, bookings, pending-request sign and server date, and
 * stores a ward's request. Dates go to the procedures as text, formatted in the C locale so that
 * the user's regional settings can't change them.
 */
#include "day_board_queries.h"

#include "Connection.h"

#include <QLocale>

namespace scheduling {

// 5 March 2024 becomes "03/05/2024 ", month first.
QString scheduleDayText(const QDate &day)
{
    return QLocale::c().toString(day, QStringLiteral("MM/dd/yyyy "));
}

QStringList dayRoomNames(db::Connection &c)
{
    QStringList names;
    db::ResultSet rs = c.call(QStringLiteral("SCHEDULE..sp_List_ORRooms"));
    while (rs.next()) {
        const QString name = rs.text(QStringLiteral("Room Name"));
        // Trimming serves the test alone; the name is kept as read.
        if (!name.trimmed().isEmpty())
            names << name;
    }
    return names;
}

QList<DayBookingRow> dayBookings(db::Connection &c, const QDate &day)
{
    QList<DayBookingRow> rows;
    db::ResultSet rs = c.call(QStringLiteral("SCHEDULE..sp_Get_ORSCHEDULE"), {scheduleDayText(day)});
    while (rs.next())
        rows.append(DayBookingRow{rs.text(QStringLiteral("RoomName")), rs.dateTime(QStringLiteral("StartTime")),
                                  rs.integer(QStringLiteral("Length")), rs.text(QStringLiteral("Description")),
                                  rs.text(QStringLiteral("CategoryName"))});
    return rows;
}

// One row is enough to answer, so the rest of the result is not read.
bool hasPendingRequests(db::Connection &c)
{
    return c.call(QStringLiteral("SCHEDULE..sp_GetORSchedule_Request")).next();
}

QDateTime transactionDate(db::Connection &c)
{
    db::ResultSet rs = c.call(QStringLiteral("SCHEDULE..sp_Get_TransactionDate"));
    rs.next();
    return rs.dateTime(QStringLiteral("Tdate"));
}

QString requestDescription(const QString &patient, const QString &procedure, const QString &surgeon,
                           const QString &anesthesiologist)
{
    return QStringLiteral("Patient Name :") + patient + QStringLiteral(" Procedure :") + procedure + QStringLiteral(" Surgeon:")
           + surgeon + QStringLiteral(" Anesthesiologist :") + anesthesiologist + u' ';
}

// The date and the listed hour are joined as text: 5 March 2024 with "9:00:00 AM" gives
// "03/05/2024 9:00:00 AM". That text is passed twice, as the first and the third argument.
qint64 saveScheduleRequest(db::Connection &c, const ScheduleRequest &r)
{
    const QString start = QLocale::c().toString(r.date, QStringLiteral("MM/dd/yyyy")) + u' ' + r.startTimeText;
    db::Params args{start,           r.description, start,         r.idNum,   r.userId,
                    r.procedureCode, r.surgeonCode, r.anesthesiologistCode, r.hospNum, r.stationCode,
                    r.remarks};
    // Eleven arguments are set above; these 14 nulls fill places 12 to 25, so that the procedure
    // description arrives as the 26th. An argument added above must shift the loop's start.
    for (int i = 12; i <= 25; ++i)
        args << QVariant();
    args << r.procedureDescription;
    db::ResultSet rs = c.call(QStringLiteral("SCHEDULE..sp_Save_RequestORSchedule"), args);
    rs.next();
    return rs.integer64(QStringLiteral("TransNum"));
}

} // namespace scheduling
