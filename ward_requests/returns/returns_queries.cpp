/*
 * Reads and writes the database rows behind a medicine return. The readers give the amount
 * charged, the discount flag, the quantity still returnable and a memo's remark; the writers
 * update the log book, the communication file and the stock card. Each function runs a single
 * statement on the caller's connection and opens no transaction, so grouping several writes is up
 * to the caller.
 */
#include "returns_queries.h"

#include "Connection.h"

namespace ward_requests {

std::optional<double> actualUnitAmount(db::Connection &c, const QString &chargeSlip, const QString &itemId)
{
    db::ResultSet rs = c.call(QStringLiteral("INVENTORY..Pharma_GetActualAmount"), {chargeSlip, itemId});
    if (!rs.next())
        return std::nullopt;
    return rs.number(QStringLiteral("Amount"));
}

std::optional<bool> pharmaSeniorDiscounted(db::Connection &c, const QString &idNum)
{
    db::ResultSet rs = c.query(QStringLiteral("SELECT PharmaSeniorDiscounted FROM PATIENT_DATA..tbPatient WHERE IdNum = ?"),
                               {idNum});
    // A missing row and a NULL flag both give nothing, so the caller can tell "not recorded" from
    // a recorded false.
    if (!rs.next() || rs.isNull(QStringLiteral("PharmaSeniorDiscounted")))
        return std::nullopt;
    return rs.flag(QStringLiteral("PharmaSeniorDiscounted"));
}

double returnableQuantity(db::Connection &c, const QString &idNum, const QString &chargeSlip, const QString &itemId)
{
    // Type 2 rows count against type 1 rows: a type 1 quantity of 10 and a type 2 quantity of 4
    // give 10 - 4 = 6. Without a matching row SUM yields NULL, which the conversion turns into the
    // result.
    return db::value::number(c.scalar(QStringLiteral("SELECT SUM(CASE WHEN MovementType = 2 THEN 0 - Quantity ELSE Quantity END) "
                                                     "FROM INVENTORY..tbInvStockcard "
                                                     "WHERE IDNum = ? AND RefNum = ? AND ItemId = ? AND MovementType IN (1, 2)"),
                                      {idNum, chargeSlip, itemId}));
}

void markLogBook(db::Connection &c, const QString &stationId, const QString &idNum, const QString &revenueId,
                 const QString &itemId, const QString &chargeSlip)
{
    c.execute(QStringLiteral("UPDATE STATION..tbNurseLogBook SET StationID = ? "
                             "WHERE IDNum = ? AND RevenueID = ? AND ItemID = ? AND Refnum = ?"),
              {stationId, idNum, revenueId, itemId, chargeSlip});
}

void saveCreditMemoCommunication(db::Connection &c, const QVariantList &values)
{
    c.call(QStringLiteral("STATION..sp_Nurse_Save_CreditMemo_CommunicationFile"), values);
}

void setCreditMemoRemarks(db::Connection &c, const QString &creditMemoNum, const QString &remarks)
{
    // Only rows already on the stock card are reached, so the memo's rows must be written before
    // this runs.
    c.execute(QStringLiteral("UPDATE INVENTORY..tbInvStockcard SET Remarks = ? WHERE CreditMemoNum = ?"),
              {remarks, creditMemoNum});
}

QString creditMemoRemarks(db::Connection &c, const QString &creditMemoNum)
{
    // The dialect's limit goes last in the statement, after ORDER BY, so the single row kept is
    // the one with the earliest TransDate.
    db::ResultSet rs = c.query(QStringLiteral("SELECT Remarks FROM BILLING..tbBillAdjustInfo WHERE RefNum = ? ORDER BY TransDate")
                                   + c.dialect().limit(1),
                               {creditMemoNum});
    return rs.next() ? rs.text(QStringLiteral("Remarks")) : QString();
}

} // namespace ward_requests
