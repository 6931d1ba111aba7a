/*
 * Reads the discharge notices and records their clearing through stored procedures, and turns
 * their dates into text. The list and the single notice are copied field by field into plain
 * structs, so callers never hold a result set. Exceptions are not caught here and reach the
 * caller.
 */
#include "notice_queries.h"

#include "Connection.h"
#include "UserRights.h"

#include <QLocale>

namespace discharge {

QList<NoticeListRow> dischargeNotices(db::Connection &c)
{
    QList<NoticeListRow> rows;
    db::ResultSet r = c.call(QStringLiteral("STATION..spOR_LoadDischargeNotice"));
    // The values fill NoticeListRow by position, so they must follow the order of its fields; the
    // first four are all text, and swapping two would still compile.
    while (r.next())
        rows.append({r.text(QStringLiteral("PatientName")), r.text(QStringLiteral("RoomID")), r.text(QStringLiteral("IdNum")),
                     r.text(QStringLiteral("DischargeNurse")), r.dateTime(QStringLiteral("Noticedate")),
                     r.dateTime(QStringLiteral("ClearDate"))});
    return rows;
}

std::optional<NoticePatient> dischargeNoticePatient(db::Connection &c, const QString &idNum)
{
    db::ResultSet r = c.call(QStringLiteral("STATION..spOR_LoadDischargeNoticePatient"), {idNum});
    // Just the first row is read; no row means there is no such notice.
    if (!r.next())
        return std::nullopt;
    NoticePatient n;
    n.Lastname = r.text(QStringLiteral("Lastname"));
    n.FirstName = r.text(QStringLiteral("FirstName"));
    n.MiddleName = r.text(QStringLiteral("MiddleName"));
    n.HospNum = r.text(QStringLiteral("HospNum"));
    n.IdNum = r.text(QStringLiteral("IdNum"));
    n.AdmDate = r.dateTime(QStringLiteral("AdmDate"));
    n.Doctor = r.text(QStringLiteral("Doctor"));
    n.RoomID = r.text(QStringLiteral("RoomID"));
    n.Noticedate = r.dateTime(QStringLiteral("Noticedate"));
    n.OrderedDate = r.dateTime(QStringLiteral("OrderedDate"));
    n.DischargeNurse = r.text(QStringLiteral("DischargeNurse"));
    n.Remarks = r.text(QStringLiteral("Remarks"));
    n.UserID = r.text(QStringLiteral("UserID"));
    n.ClearDate = r.dateTime(QStringLiteral("ClearDate"));
    n.ClearRemarks = r.text(QStringLiteral("ClearRemarks"));
    return n;
}

void clearPatientForDischarge(db::Connection &c, const QString &idNum, const QString &employeeCode, const QString &remarks)
{
    // Stands before the write, so a refused code leaves by exception and the procedure is not
    // called.
    core::RequireStationUser(c, employeeCode);
    QString stored = remarks;
    // Works on a copy: "can't walk" is stored as "can`t walk".
    stored.replace(u'\'', u'`');
    c.call(QStringLiteral("STATION..spOR_ClearPatientForDischarge"), {idNum, employeeCode, stored});
}

QString generalDateText(const QDateTime &when)
{
    if (!when.isValid())
        return {};
    const QLocale locale;
    // The long time without its zone: the station's times are the server's, in no zone of their own.
    QString time = locale.timeFormat(QLocale::LongFormat);
    // In a long format such as "h:mm:ss AP t" this takes out the zone letter, and trimmed() below
    // drops the space it leaves at the end.
    time.remove(u't');
    return locale.toString(when.date(), QLocale::ShortFormat) + u' ' + locale.toString(when.time(), time.trimmed());
}

} // namespace discharge
