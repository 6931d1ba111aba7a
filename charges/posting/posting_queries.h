#pragma once

#include <QString>
#include <QtGlobal>

namespace db {
class Connection;
}

// The statements and procedure calls of a Post Charges save, one each.
namespace charges {

// The arguments of STATION..Nurse_AppendCharging in its 21 positions, as the station sends them.
struct ChargePosting
{
    QString HospNum;        // (1)
    QString IDNum;          // (2)
    QString ItemID;         // (3)
    QString Amount;         // (4) as typed
    QString Quantity;       // (5) as typed
    QString TransDate;      // (6) "MM/dd/yyyy hh:mm:ss AM/PM"
    QString RevenueID;      // (7)
    QString TransCode;      // (8) "X"
    QString UserID;         // (9)
    QString Description;    // (10)
    QString PatientType;    // (11)
    QString ChargeType;     // (12) "D"
    QString RoomID;         // (13)
    QString StationID;      // (14)
    QString RequestDocID;   // (15)
    QString RefNum;         // (16)
    QString ARCode;         // (17)
    QString RequestDocName; // (18)
    QString PackageID;      // (19)
    // (20) is sent empty.
    QString MarkUp;         // (21) a number written as text
};

void appendCharging(db::Connection &c, const ChargePosting &posting);
// Tags one stock-card row as an item of the package.
void tagStockCardPackage(db::Connection &c, qint64 sequenceNumber, const QString &packageId);
void setSecondOperationTag(db::Connection &c, const QString &slip, const QString &itemId, const QString &idNum,
                           const QString &tag);

struct OxygenReading
{
    QString IDNum, RefNum, ItemID;
    double InitialReading = 0;
    double LastReading = 0;
    QString Quantity, Amount, Tank, UserID;
};
void saveOxygenMonitoring(db::Connection &c, const OxygenReading &reading);

struct SupervisorApproval
{
    QString IDNum, RevenueID, ItemID, SupervisorID, RefNum, ORSection, NewPrice, UserID;
};
void saveSupervisorTransaction(db::Connection &c, const SupervisorApproval &approval);

struct UnusedPackageItem
{
    QString IDNum, PackageID, RevenueID, SummaryCode, Quantity, Amount, LocationID, UserID, RefNum;
};
void savePackageItemUnused(db::Connection &c, const UnusedPackageItem &item);

// One print line of the slip: item, amount and quantity as typed, department, description. The
// procedure's declared parameters decide how many of station and slip it is given.
void saveChargePrint(db::Connection &c, const QString &itemId, const QString &amount, const QString &quantity,
                     const QString &revenueId, const QString &description, const QString &slip);
// Empties the print lines of one slip.
void clearChargePrint(db::Connection &c, const QString &slip);
// The account of the admission or visit (trimmed) no longer waits for late charges.
void clearLateCharges(db::Connection &c, const QString &idNum);
void reprintChargeSlip(db::Connection &c, const QString &slip);
// True when lines of the slip stand on the admission's account in the user's name: a log-book line or a
// stock-card movement. A number rolled back and drawn again by another save names that save's lines.
bool slipLinesStand(db::Connection &c, const QString &idNum, const QString &slip, const QString &userId);

} // namespace charges
