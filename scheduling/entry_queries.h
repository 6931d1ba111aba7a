#pragma once

#include <QDateTime>
#include <QString>

namespace db {
class Connection;
}

namespace scheduling {

// A direct booking of an admitted patient from the day board.
struct AdmittedBooking
{
    QString roomId;
    QDateTime start;
    int length = 0;
    QString description;
    QString idNum;
    QString procedureCode;
    QString userId;
    QString surgeonId;
    QString anesthesiologistId;
    QString coSurgeonName1, coSurgeonName2, coSurgeonName3;
    QString procedureDesc;
    QString hospNum;
};

// SCHEDULE..SaveORSchedule: the room is checked and the booking written in one step; a clash throws
// DbError 50010 unless `erCase`.
void saveAdmittedBooking(db::Connection &c, const AdmittedBooking &b, bool erCase);

// Completed years from `birth` to `on`; -1 without a birth date.
int completedYears(const QDate &birth, const QDate &on);

} // namespace scheduling
