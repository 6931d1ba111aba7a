#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace charges {

// The counter-entry of a posted non-stock line, position by position as STATION..Nurse_UpdateCharging
// takes them.
struct ChargeRevocation
{
    QString HospNum;      // 1
    QString IDNum;        // 2
    QString ItemID;       // 3
    QString Amount;       // 4, as listed
    QString Quantity;     // 5, as listed
    QString TransDate;    // 6
    QString RevenueID;    // 7
    QString UserID;       // 8
    QString PatientType;  // 9
    QString TransCode = QStringLiteral("C"); // 10
    QString RoomID;       // 11
    QString ChargeSlip;   // 12
    QString ARCode;       // 13
    QString SupervisorID; // 14
    QString Remarks;      // 15
};

// A stock line's billing adjustment (STATION..sp_Nurse_Append_tbBillAdjustInfo), made for the
// transaction user, whose right to revoke the procedure checks.
struct BillAdjustment
{
    QString IDNum;
    QString RevenueID;
    QString ItemID;
    double Amount = 0;
    QString SupervisorID;
    double Quantity = 0;
    QString RefNum;
    QString Remarks;
    QString UserID;
};

void updateCharging(db::Connection &c, const ChargeRevocation &r);
// Holds the posted rows of one line (its log-book rows and its stock issues) until the caller's
// transaction ends, so that a second revocation of the same line waits here and then reads what the
// first one left. Lines of other patients are not held.
void lockPostedLine(db::Connection &c, const QString &idNum, const QString &itemId, const QString &slip,
                    const QString &departmentCode);
void appendBillAdjustInfo(db::Connection &c, const BillAdjustment &a);

} // namespace charges
