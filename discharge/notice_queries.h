#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace db {
class Connection;
}

namespace discharge {

// A row of the operating room's notice list (STATION..spOR_LoadDischargeNotice).
struct NoticeListRow
{
    QString PatientName;
    QString RoomID;
    QString IdNum;
    QString DischargeNurse;
    QDateTime Noticedate;
    QDateTime ClearDate; // null while the patient is not cleared

    bool isCleared() const { return ClearDate.isValid(); }
};

// One notice with its patient and the operating room's clearing (STATION..spOR_LoadDischargeNoticePatient).
struct NoticePatient
{
    QString Lastname;
    QString FirstName;
    QString MiddleName;
    QString HospNum;
    QString IdNum;
    QDateTime AdmDate;
    QString Doctor;
    QString RoomID;
    QDateTime Noticedate;
    QDateTime OrderedDate;
    QString DischargeNurse;
    QString Remarks;
    QString UserID; // who cleared; empty while not cleared
    QDateTime ClearDate;
    QString ClearRemarks;

    bool isCleared() const { return ClearDate.isValid(); }
};

// The notices billing has not forwarded, in the order the procedure gives them.
QList<NoticeListRow> dischargeNotices(db::Connection &c);
std::optional<NoticePatient> dischargeNoticePatient(db::Connection &c, const QString &idNum);
// Clears the patient once, as the signed-in user; apostrophes of the remarks are stored as backticks.
// Throws for an admission without a notice or one already cleared, and refuses (db::DbError with the
// validation's refusal) a code that is not one of the operating room's users: no right opens the
// clearing, but it is never written in the name of nobody.
void clearPatientForDischarge(db::Connection &c, const QString &idNum, const QString &employeeCode, const QString &remarks);

// A date and time as the workstation writes it in general: its short date and its long time; empty for
// a null one.
QString generalDateText(const QDateTime &when);

} // namespace discharge
