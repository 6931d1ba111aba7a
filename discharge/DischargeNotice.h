#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

namespace db {
class Connection;
}

namespace discharge {

// An admission's discharge order to billing as STATION..Nurse_CheckDcrNotice reads it back, with the
// operating room's clearing of it.
struct DischargeNotice
{
    QString RecordStatus; // trimmed; a Null status reads as one blank
    QDateTime OrderedDate;
    QDate BillUpTo;
    QDateTime OperationDate; // null when there was no operation
    QString Procedures;
    QString FinalDiagnosis;
    QString MedicalFees;
    QString Remarks;
    QDateTime Noticedate;
    QString DischargeNurse;
    QDateTime ClearDate; // null while the operating room has not cleared the patient
    QString ClearedBy;
    QString ClearRemarks;

    bool hasOperation() const { return OperationDate.isValid(); }
    bool isCleared() const { return ClearDate.isValid(); }
};

// The order as sent, position by position as STATION..Nurse_SendDcrNotice takes it.
struct DischargeOrder
{
    QString IdNum;          // 1
    QString UserID;         // 2, the transaction user
    QDateTime ServerDate;   // 3
    QDateTime Ordered;      // 4
    QDate BillUpTo;         // 5
    QDateTime Operation;    // 6, sent even when there was no operation
    QString FinalDiagnosis; // 7
    QString Procedures;     // 8, empty when there was no operation
    QString MedicalFees;    // 9
    QString Remarks;        // 10
    QString RecordStatus;   // 11, "S" or "F"
    QString PatientName;    // 12
    QString InOut;          // 13, "I" or "O"
    // 15: 1 when the order time was taken automatically; left out by the plain order.
    std::optional<bool> AutoOrderTime;
    // Not sent: whoever is signed in, for whose right "6" the chart opened the order.
    QString SignedInUserID;
};

// A date and time as the discharge procedures read them: "MM/dd/yyyy hh:mm:ss AM/PM".
QString orderDateTimeText(const QDateTime &when);

// No value when the admission has no order.
std::optional<DischargeNotice> loadDischargeNotice(db::Connection &c, const QString &idNum);
// One call of the procedure; the caller holds the transaction around it. The signed-in user's right "6"
// and the transaction user are tested first: a refusal throws db::DbError with the chart's refusal.
void sendDischargeNotice(db::Connection &c, const DischargeOrder &order);
// Keeps the order with the user, reason and time among billing's revocations and turns the notice
// "R", tested as the send is; throws when the admission has no order.
void revokeDischargeNotice(db::Connection &c, const QString &idNum, const QString &signedInUser, const QString &userId,
                           const QString &reason);

} // namespace discharge
