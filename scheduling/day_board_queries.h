#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

// The reads of the day board and of the chart's schedule-request tab, and the request's save.
namespace scheduling {

// The day as the day's schedule procedure takes it: "mm/dd/yyyy " (the trailing blank included).
QString scheduleDayText(const QDate &day);

// The rooms of the day grid, in the order of SCHEDULE..sp_List_ORRooms; a name that is blank after
// trimming is left out, since no booking can be placed under it.
QStringList dayRoomNames(db::Connection &c);

struct DayBookingRow
{
    QString room;
    QDateTime start;
    int length = 0; // minutes
    QString description;
    QString category;
};
// The confirmed bookings of the day (SCHEDULE..sp_Get_ORSCHEDULE), nulls read as empty texts and 0.
QList<DayBookingRow> dayBookings(db::Connection &c, const QDate &day);

// True while a ward request waits for its schedule (SCHEDULE..sp_GetORSchedule_Request).
bool hasPendingRequests(db::Connection &c);

// The server's present date and time (SCHEDULE..sp_Get_TransactionDate).
QDateTime transactionDate(db::Connection &c);

// A ward's request for an operation schedule, as the chart's tab saves it.
struct ScheduleRequest
{
    QDate date;
    QString startTimeText; // the starting hour as listed: "9:00:00 AM"
    QString description;
    QString idNum;
    QString hospNum;
    QString userId;
    QString procedureCode;
    QString procedureDescription;
    QString surgeonCode;
    QString anesthesiologistCode; // may be empty
    QString stationCode;
    QString remarks;
};
// The request's description: its patient, procedure, surgeon and anesthesiologist on one line.
QString requestDescription(const QString &patient, const QString &procedure, const QString &surgeon,
                           const QString &anesthesiologist);
// Stores the request as pending (SCHEDULE..sp_Save_RequestORSchedule); gives its TransNum.
qint64 saveScheduleRequest(db::Connection &c, const ScheduleRequest &request);

} // namespace scheduling
