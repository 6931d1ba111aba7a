#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace db {
class Connection;
}

// The statements of the Charge Slip Setting screen on the counter row and on the user it serves.
namespace charges {

// The nurse station of the user ("ALL" for a user of every station); empty when none is recorded.
QString userStation(db::Connection &c, const QString &employeeCode);

// The next plain slip number (ChargeSlip); nothing without a row.
std::optional<qint64> nextPlainSlipValue(db::Connection &c);

// Inside a transaction: the counter row's key and next plain number, the row held until the transaction
// ends so that no draw comes between the check and the store; nothing without a row.
struct HeldCounter
{
    qint64 counterId = 0;
    qint64 next = 0;
};
std::optional<HeldCounter> holdPlainSlipCounter(db::Connection &c);
// Sets the held row's next plain slip number.
void setNextPlainSlipValue(db::Connection &c, qint64 counterId, qint64 value);

} // namespace charges
