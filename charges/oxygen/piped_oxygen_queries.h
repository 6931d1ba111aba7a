#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace db {
class Connection;
}

// The statements of the piped oxygen screen.
namespace charges {

// RateA, the hourly rate, of the oxygen item charged by opening and closing; nothing when there is none.
std::optional<QString> pipedOxygenRate(db::Connection &c, const QString &code);

struct PipedSupply
{
    QString IDNUM;
    QDateTime openingtime;
};
// The admission's piped supply that is on; nothing when it is off.
std::optional<PipedSupply> pipedSupplyOn(db::Connection &c, const QString &idNum);

// The nine arguments of STATION..sp_OpenCloseTank, in its order.
struct OpenCloseTankCall
{
    QString StationCode;
    QString HospNum;
    QString IdNum;
    QString Code;
    QString OpeningTime;
    QString EmployeeCode;
    QString ChargeSlip;
    QString TotalAmount;
    QString Flag; // "0" switches on, "1" off
};
void openCloseTank(db::Connection &c, const OpenCloseTankCall &call);
// True when the admission's supply was switched on under that charge slip.
bool pipedSupplyUnderSlip(db::Connection &c, const QString &idNum, const QString &slip);

} // namespace charges
