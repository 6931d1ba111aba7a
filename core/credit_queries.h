#pragma once

#include <QString>
#include <QVariant>

namespace db {
class Connection;
}

namespace core {

// The amounts of the credit-limit check of one admission, read together in one statement so that they
// agree with each other: the admission's credit-line row count and CreditLine, the sum of what billing
// has put on the account, and the sum of the station's postings that billing has not taken up
// (RecordStatus empty). A sum over no rows is Null.
struct CreditAmounts
{
    int creditRows = 0;
    QVariant creditLine;
    QVariant currentBill;
    QVariant pendingCharges;
};
CreditAmounts creditAmounts(db::Connection &c, const QString &idNum);

} // namespace core
