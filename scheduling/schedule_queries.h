#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace db {
class Connection;
}

// The reads and writes of one schedule entry (SCHEDULE..tbORScheduleDetails, keyed by TransNum) that the
// scheduling screens make besides the stored procedures. Every change checks the entry's status in the
// statement that makes it, so a change another workstation has overtaken is refused, never lost.
namespace scheduling {

// The name of the entry's room; "" when the entry or its room is not found.
QString scheduleRoomName(db::Connection &c, qint64 transNum);

struct ScheduleTeam
{
    QString DoctorID1, DoctorID2, AsstSurgeon1, AsstSurgeon2, AsstSurgeon3, IdNum;
};
std::optional<ScheduleTeam> scheduleTeam(db::Connection &c, qint64 transNum);

struct ScheduleTimes
{
    QDateTime EndTime; // start plus length, worked out by the database
    int Length = 0;    // minutes; a missing length counts as 0
};
std::optional<ScheduleTimes> scheduleEndAndLength(db::Connection &c, qint64 transNum);

struct ScheduleEdit
{
    qint64 roomId = 0;
    int length = 0;
    QString description;
    QString DoctorID1, DoctorID2, AsstSurgeon1, AsstSurgeon2, AsstSurgeon3;
    // A new start (date and time) where the hospital lets it change; unset keeps the entry's start.
    std::optional<QDateTime> start;
    // The user chose to go on for an emergency although the room is taken.
    bool erCase = false;
};
// Edits a confirmed entry: its room is checked free for the new times (its own old times aside) and the
// entry written in one transaction. Throws when the room is taken or the entry is no longer confirmed.
void updateConfirmedSchedule(db::Connection &c, qint64 transNum, const ScheduleEdit &edit);

// Tags a confirmed entry as taken note of by the operating room, with the user and the server's time.
// Throws when the entry is no longer confirmed.
void tagScheduleNotified(db::Connection &c, qint64 transNum, const QString &userId);

// The start-time text the entry's start is written with: "mm/dd/yyyy h:mm:00 AM/PM".
QString scheduleStartText(const QDateTime &start);
// The interval text of the overlap test: "YYYY-MM-DD HH:mm:ss".
QString overlapTestText(const QDateTime &t);

} // namespace scheduling
