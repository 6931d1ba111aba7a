#pragma once

#include <QList>
#include <QString>

namespace db {
class Connection;
}

// What the ward supply requests, the returns and the charge screens ask of the inventory side, on the
// session's connection. A database failure throws db::DbError to the caller unless a check says
// otherwise; none of them retries.
namespace core {

// The location's inventory type; empty when there is no such location.
QString GetLocationInventoryType(const QString &locationId);
// The item's stock on hand at the location, rounded; 0 without a stock row.
int GetDrugOnHand(const QString &locationId, const QString &itemId);

// Erases the user's work rows of the admission's credit memo.
void EraseCreditMemo(const QString &userId, const QString &idNum, const QString &creditMemoNum);
// Appends one work row to the credit memo; the description is cut to 90 characters.
void AppendCreditMemo(const QString &userId, const QString &creditMemoNum, const QString &description,
                      double quantity, double amount, const QString &chargeSlip, qint16 quantityIssued,
                      const QString &idNum);

struct CreditMemoLine
{
    QString description;
    double quantity = 0;
    double amount = 0;
    QString chargeSlip;
    qint16 quantityIssued = 0;
};
// Replaces the user's work rows of the credit memo by `lines` in one transaction: when any statement
// fails, the memo keeps the rows it had and the error goes to the caller.
void RewriteCreditMemo(const QString &userId, const QString &idNum, const QString &creditMemoNum,
                       const QList<CreditMemoLine> &lines);

// True when the stock card already carries the credit-memo number (trimmed).
bool IsCreditMemoUsed(const QString &creditMemoNum);
// The same three on a connection of the caller's, inside its transaction.
bool IsCreditMemoUsed(db::Connection &c, const QString &creditMemoNum);
void EraseCreditMemo(db::Connection &c, const QString &userId, const QString &idNum, const QString &creditMemoNum);
void AppendCreditMemo(db::Connection &c, const QString &userId, const QString &creditMemoNum, const QString &description,
                      double quantity, double amount, const QString &chargeSlip, qint16 quantityIssued,
                      const QString &idNum);
// True when medicines issued to the admission are still not administered. A failure shows the common
// error box's words and gives false.
bool HasUnadministeredMeds(const QString &idNum, const QString &itemCode, qint16 mode);
// True when the item is on the PNF list. A failure shows the common error box and gives false.
bool IsPNFItem(const QString &itemId);
// True while the patient is on the first Z-package, whose last dialysis transaction it leaves in the
// session's LastPDTransaction (cleared first). A failure shows the common error box and gives false.
bool CheckZFirstPackage(const QString &hospNum);
// True when the item belongs to the Z-package and case rate. A failure shows the common error box and
// gives false.
bool IsZPackageCaseRateItem(const QString &itemId);

} // namespace core
