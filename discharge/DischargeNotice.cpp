/*
 * Reads, sends and revokes an admission's discharge order through stored procedures. Sending and
 * revoking first test the signed-in user's right and then the transaction user, and a refusal
 * leaves by exception before the procedure is called. Dates go out as text in one fixed format but
 * come back as typed columns.
 */
#include "DischargeNotice.h"

#include "Connection.h"
#include "ScreenRights.h"

#include <QLocale>

namespace discharge {

QString orderDateTimeText(const QDateTime &when)
{
    // The C locale keeps the separators and the AM/PM mark the same on every workstation. With AP
    // in the format, hh counts twelve hours, so 14:05:09 is written 02:05:09 PM.
    return QLocale::c().toString(when, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
}

std::optional<DischargeNotice> loadDischargeNotice(db::Connection &c, const QString &idNum)
{
    db::ResultSet r = c.call(QStringLiteral("STATION..Nurse_CheckDcrNotice"), {idNum.trimmed()});
    if (!r.next())
        return std::nullopt;
    DischargeNotice n;
    // A Null becomes one blank after the trimming is done, so it stays distinct from a blank
    // status, which trims to empty text.
    n.RecordStatus = r.isNull(QStringLiteral("RecordStatus")) ? QStringLiteral(" ") : r.text(QStringLiteral("RecordStatus")).trimmed();
    n.OrderedDate = r.dateTime(QStringLiteral("OrderedDate"));
    n.BillUpTo = r.dateTime(QStringLiteral("BillUpTo")).date();
    n.OperationDate = r.dateTime(QStringLiteral("OperationDate"));
    n.Procedures = r.text(QStringLiteral("Procedures"));
    n.FinalDiagnosis = r.text(QStringLiteral("FinalDiagnosis"));
    n.MedicalFees = r.text(QStringLiteral("MedicalFees"));
    n.Remarks = r.text(QStringLiteral("Remarks"));
    n.Noticedate = r.dateTime(QStringLiteral("Noticedate"));
    n.DischargeNurse = r.text(QStringLiteral("DischargeNurse"));
    n.ClearDate = r.dateTime(QStringLiteral("ClearDate"));
    // The clearing user is in the column UserID; the nurse who discharged has a column of her own.
    n.ClearedBy = r.text(QStringLiteral("UserID"));
    n.ClearRemarks = r.text(QStringLiteral("ClearRemarks"));
    return n;
}

void sendDischargeNotice(db::Connection &c, const DischargeOrder &o)
{
    core::RequireRight(c, o.SignedInUserID, core::rights::SendDischargeOrder);
    core::RequireStationUser(c, o.UserID);
    // The values are matched by position, so their order must not change. BillUpTo has no time and
    // goes as the start of its day, normally 12:00:00 AM.
    db::Params args = {o.IdNum,
                       o.UserID,
                       orderDateTimeText(o.ServerDate),
                       orderDateTimeText(o.Ordered),
                       orderDateTimeText(o.BillUpTo.startOfDay()),
                       orderDateTimeText(o.Operation),
                       o.FinalDiagnosis,
                       o.Procedures,
                       o.MedicalFees,
                       o.Remarks,
                       o.RecordStatus,
                       o.PatientName,
                       o.InOut};
    // The null value fills position 14 so that the flag lands on 15. Without AutoOrderTime the
    // call ends at 13 values, which is not the same as sending 0.
    if (o.AutoOrderTime)
        args << QVariant() << (*o.AutoOrderTime ? 1 : 0);
    c.call(QStringLiteral("STATION..Nurse_SendDcrNotice"), args);
}

void revokeDischargeNotice(db::Connection &c, const QString &idNum, const QString &signedInUser, const QString &userId,
                           const QString &reason)
{
    core::RequireRight(c, signedInUser, core::rights::SendDischargeOrder);
    core::RequireStationUser(c, userId);
    c.call(QStringLiteral("BILLING..sp_Billing_RevokeHBPS"), {idNum.trimmed(), userId, reason});
}

} // namespace discharge
