#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace db {
class Connection;
}

namespace components {
class clsAdmission;
}

namespace discharge {

// What a discharge from the room-transfer window is checked with, before anyone signs it.
struct DischargeAttempt
{
    QString IdNum;
    QDateTime AdmissionDate;
    QDateTime DischargeDate;
    QDateTime ServerDate; // as the window last read it
    QString ResultCode;   // empty when no result is chosen
    QString DispositionCode;
};

// Valid when the discharge lies between the admission and the server's time, both ends included, each
// to the second.
bool isValidDischargeDate(const QDateTime &admission, const QDateTime &discharge, const QDateTime &serverDate);

// The checks of a discharge in their order: the refusal of the first that fails, none when all pass.
// The order must have reached billing's processing sheet ("P"), and no request may be pending.
std::optional<QString> dischargeRefusal(db::Connection &c, const DischargeAttempt &attempt);

// A move of the admission to another room, as the window sends it.
struct RoomTransfer
{
    QString IdNum;
    QString RoomID;
    QDateTime When; // the server's date with the time picked
    QString UserID; // the transaction user
    double RoomRate = 0;
    // Whoever is signed in: the chart opened the window for this user's right "4" or "5".
    QString SignedInUserID;
};

// "MM/dd/yyyy hh:mm:ss AM/PM", as the transfer travels.
QString transferDateText(const QDateTime &when);

// Moves the admission in one transaction, the signed-in user's right and the transaction user tested
// first (a refusal throws db::DbError with the chart's refusal, nothing moved). A commit left unanswered is looked up on a fresh session:
// found, the move stands; otherwise a db::DbError tells the user whether to move the patient again.
void transferRoom(db::Connection &c, const RoomTransfer &transfer);

// The discharge through the patient-search component, as the signed-in user `employeeCode`, who is
// written as the one who discharged and must hold right "4" or "5" as the chart tested; true when the
// component discharged the patient. A refusal throws db::DbError with the chart's refusal.
bool dischargePatient(db::Connection &c, components::clsAdmission &admission, const QString &idNum, QString &dischargeDate,
                      QString &resultCode, QString &dispositionCode, const QString &employeeCode, const QString &room,
                      QString &attendingDoctorCode);

} // namespace discharge
