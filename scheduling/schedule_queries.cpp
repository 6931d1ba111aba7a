/*
 * Reads and changes single schedule entries by their TransNum, and formats times as text. The
 * changes demand RecordStatus 'C' in the UPDATE itself and take any row count other than one as a
 * sign that the entry has changed status. updateConfirmedSchedule also needs a transaction,
 * because it checks the room before it writes; tagScheduleNotified is a single statement and opens
 * none.
 */
#include "schedule_queries.h"

#include "Connection.h"
#include "ORBooking.h"
#include "Transaction.h"

#include <QLocale>

namespace scheduling {

QString scheduleRoomName(db::Connection &c, qint64 transNum)
{
    return c.scalar(QStringLiteral("SELECT r.ROOMNAME FROM SCHEDULE..TBORSCHEDULEDETAILS d "
                                   "JOIN SCHEDULE..TBORROOM r ON r.ROOMID = d.ROOMID WHERE d.TRANSNUM = ?"),
                    {transNum})
        .toString();
}

std::optional<ScheduleTeam> scheduleTeam(db::Connection &c, qint64 transNum)
{
    db::ResultSet rs = c.query(QStringLiteral("SELECT DoctorID1, DoctorID2, AsstSurgeon1, AsstSurgeon2, AsstSurgeon3, IdNum "
                                              "FROM SCHEDULE..tbORScheduleDetails WHERE TransNum = ?"),
                               {transNum});
    if (!rs.next())
        return std::nullopt;
    // The values fill the struct by position, so their order must stay that of its fields.
    return ScheduleTeam{rs.text(QStringLiteral("DoctorID1")),    rs.text(QStringLiteral("DoctorID2")),
                        rs.text(QStringLiteral("AsstSurgeon1")), rs.text(QStringLiteral("AsstSurgeon2")),
                        rs.text(QStringLiteral("AsstSurgeon3")), rs.text(QStringLiteral("IdNum"))};
}

std::optional<ScheduleTimes> scheduleEndAndLength(db::Connection &c, qint64 transNum)
{
    // A missing length counts as 0 here as well; otherwise the end would come out null instead of
    // equal to the start.
    const QString end = c.dialect().addMinutes(QStringLiteral("StartTime"), QStringLiteral("COALESCE(Length, 0)"));
    db::ResultSet rs = c.query(QStringLiteral("SELECT %1 AS EndTime, COALESCE(Length, 0) AS Length "
                                              "FROM SCHEDULE..tbORScheduleDetails WHERE TransNum = ?")
                                   .arg(end),
                               {transNum});
    if (!rs.next())
        return std::nullopt;
    return ScheduleTimes{rs.dateTime(QStringLiteral("EndTime")), rs.integer(QStringLiteral("Length"))};
}

void updateConfirmedSchedule(db::Connection &c, qint64 transNum, const ScheduleEdit &edit)
{
    db::Transaction tx(c);
    QDateTime start;
    if (edit.start) {
        start = *edit.start;
    } else {
        // Without a new start the room check still needs one, so the stored start is read inside
        // the same transaction.
        db::ResultSet rs = c.query(QStringLiteral("SELECT StartTime FROM SCHEDULE..tbORScheduleDetails WHERE TransNum = ?"), {transNum});
        if (!rs.next())
            hospital_db::throwStatusChanged(c, transNum);
        start = rs.dateTime(QStringLiteral("StartTime"));
    }
    // The length is in minutes: 90 from 08:00 adds 5400 seconds and ends at 09:30. The widening to
    // qint64 comes before the multiplication, so a large length cannot overflow int. The entry's
    // own number goes along so that its old times do not block it.
    hospital_db::checkRoomFree(c, edit.roomId, start, start.addSecs(qint64(edit.length) * 60), transNum, edit.erCase);
    QString sql = QStringLiteral("UPDATE SCHEDULE..tbORScheduleDetails SET RoomID = ?, Length = ?, Description = ?, DoctorID1 = ?, "
                                 "DoctorID2 = ?, AsstSurgeon1 = ?, AsstSurgeon2 = ?, AsstSurgeon3 = ?");
    db::Params values{edit.roomId,    edit.length,       edit.description,  edit.DoctorID1,
                      edit.DoctorID2, edit.AsstSurgeon1, edit.AsstSurgeon2, edit.AsstSurgeon3};
    // An unchanged start is left out of the UPDATE. A new one goes into both columns, so the date
    // and the start time stay in step; the values must be added in placeholder order, with
    // TransNum last.
    if (edit.start) {
        sql += QStringLiteral(", StartTime = ?, ScheduleDate = ?");
        values << start << start;
    }
    sql += QStringLiteral(" WHERE TransNum = ? AND RecordStatus = 'C'");
    values << transNum;
    // No row matches once the entry is gone or no longer confirmed, and the throw then comes
    // before the commit.
    if (c.execute(sql, values) != 1)
        hospital_db::throwStatusChanged(c, transNum);
    tx.commit();
}

void tagScheduleNotified(db::Connection &c, qint64 transNum, const QString &userId)
{
    // Tagging an entry again while it is still confirmed replaces the earlier user and time.
    if (c.execute(QStringLiteral("UPDATE SCHEDULE..tbORScheduleDetails SET ORNotified = 'Y', ORNotifiedUser = ?, "
                                 "ORNotifiedDate = GETDATE() WHERE TransNum = ? AND RecordStatus = 'C'"),
                  {userId, transNum})
        != 1)
        hospital_db::throwStatusChanged(c, transNum);
}

QString scheduleStartText(const QDateTime &start)
{
    // The C locale keeps AM and PM in English on every workstation. The seconds are fixed text:
    // 13:05:42 becomes "1:05:00 PM".
    return QLocale::c().toString(start, QStringLiteral("MM/dd/yyyy h:mm:00 AP"));
}

QString overlapTestText(const QDateTime &t)
{
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace scheduling
