#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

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

namespace scheduling {

// A booking of a patient not admitted yet: by hospital number when the patient was looked up, else by
// the typed name in the description alone.
struct ToBeAdmittedBooking
{
    QDateTime start;
    QString description;
    QString userId;
    QString procedureCode;
    QString surgeonId;
    QString anesthesiologistId;
    QString hospNum;
    QString stationCode;
    QString roomId;
    int length = 0;
    QString age;
    QString sex;
    QString procedureDesc;
    QString patientClass;
};

// SCHEDULE..sp_Save_RequestORSchedule_ForPatient_ToBe_Admitted, the room checked and the entry written
// in one step; a clash throws DbError 50010 unless `erCase`.
void saveToBeAdmittedBooking(db::Connection &c, const ToBeAdmittedBooking &b, bool erCase);

// The active patient classes (BUILD_FILE..tbcoPatientClass), in order.
QStringList activePatientClasses(db::Connection &c);

} // namespace scheduling
