/*
 * Answers stock, credit-memo and package questions by handing each to a query function and turning
 * its result into a plain value. The single credit-memo steps come in two forms, one on the
 * session's connection and one on the caller's, so that they can join a transaction already open
 * there. The four checks on medicines, PNF items and Z-packages pass through falseAfterErrorBox;
 * the other functions let an error travel to the caller.
 */
#include "InventoryChecks.h"

#include "Connection.h"
#include "ResultSet.h"
#include "Session.h"
#include "Transaction.h"
#include "inventory_queries.h"
#include "modGlobals.h"

#include <cmath>

namespace core {

namespace {

// A false from here can mean a real no or a failed read, which the user has then already been
// shown.
template<class F>
bool falseAfterErrorBox(F check)
{
    try {
        return check();
    } catch (const std::exception &e) {
        ShowErrorMessage(e);
        return false;
    }
}

} // namespace

QString GetLocationInventoryType(const QString &locationId)
{
    return locationInventoryType(connection(), locationId.trimmed());
}

int GetDrugOnHand(const QString &locationId, const QString &itemId)
{
    const std::optional<double> onHand = drugOnHand(connection(), locationId, itemId);
    // Halves round away from zero, so 2.5 becomes 3. A missing stock row gives the same 0 as a
    // stock of nothing.
    return onHand ? int(std::llround(*onHand)) : 0;
}

void EraseCreditMemo(const QString &userId, const QString &idNum, const QString &creditMemoNum)
{
    eraseCreditMemoRows(connection(), userId, idNum, creditMemoNum);
}

void AppendCreditMemo(const QString &userId, const QString &creditMemoNum, const QString &description,
                      double quantity, double amount, const QString &chargeSlip, qint16 quantityIssued,
                      const QString &idNum)
{
    appendCreditMemoRow(connection(), userId, creditMemoNum, description, quantity, amount, chargeSlip, quantityIssued,
                        idNum);
}

void RewriteCreditMemo(const QString &userId, const QString &idNum, const QString &creditMemoNum,
                       const QList<CreditMemoLine> &lines)
{
    db::Connection &c = connection();
    // The erase and the appends use the connection the transaction was opened on, so they stand or
    // fall together. With no lines, the commit leaves the memo without rows.
    db::Transaction tx(c);
    eraseCreditMemoRows(c, userId, idNum, creditMemoNum);
    for (const CreditMemoLine &line : lines)
        appendCreditMemoRow(c, userId, creditMemoNum, line.description, line.quantity, line.amount, line.chargeSlip,
                            line.quantityIssued, idNum);
    tx.commit();
}

bool IsCreditMemoUsed(const QString &creditMemoNum)
{
    return IsCreditMemoUsed(connection(), creditMemoNum);
}

bool IsCreditMemoUsed(db::Connection &c, const QString &creditMemoNum)
{
    // An empty number looks for rows with an empty number, not for rows without one.
    const QString number = creditMemoNum.trimmed();
    // Trimming a null string leaves it null, so the swap for an empty one comes after it.
    return stockCardRowsOfCreditMemo(c, number.isNull() ? QStringLiteral("") : number) > 0;
}

void EraseCreditMemo(db::Connection &c, const QString &userId, const QString &idNum, const QString &creditMemoNum)
{
    eraseCreditMemoRows(c, userId, idNum, creditMemoNum);
}

void AppendCreditMemo(db::Connection &c, const QString &userId, const QString &creditMemoNum, const QString &description,
                      double quantity, double amount, const QString &chargeSlip, qint16 quantityIssued,
                      const QString &idNum)
{
    appendCreditMemoRow(c, userId, creditMemoNum, description, quantity, amount, chargeSlip, quantityIssued, idNum);
}

bool HasUnadministeredMeds(const QString &idNum, const QString &itemCode, qint16 mode)
{
    return falseAfterErrorBox([&] {
        const std::optional<QVariant> unused = unadministeredQuantity(connection(), idNum, itemCode, mode);
        // No row, a Null quantity and a quantity of zero or less all give false.
        return unused && !unused->isNull() && db::value::number(*unused) > 0;
    });
}

bool IsPNFItem(const QString &itemId)
{
    return falseAfterErrorBox([&] { return pnfItem(connection(), itemId); });
}

bool CheckZFirstPackage(const QString &hospNum)
{
    Session &s = session();
    // Cleared outside the guarded read, so a no or a failure leaves it empty and not with an
    // earlier patient's transaction.
    s.LastPDTransaction.clear();
    return falseAfterErrorBox([&] {
        const std::optional<QString> last = zFirstPackageTransaction(connection(), hospNum);
        if (last)
            s.LastPDTransaction = *last;
        return last.has_value();
    });
}

bool IsZPackageCaseRateItem(const QString &itemId)
{
    return falseAfterErrorBox([&] { return zPackageCaseRateItem(connection(), itemId); });
}

} // namespace core
