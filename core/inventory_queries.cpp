/*
 * Runs the database lookups and updates for inventory, credit memos and packages, each function on
 * the connection it is given. None of them keeps state or catches an error, so a failure thrown by
 * the database layer reaches the caller. Lookups that may find nothing return an empty optional,
 * an empty text or false, depending on the function. Values are bound as parameters and never
 * joined into the SQL text.
 */
#include "inventory_queries.h"

#include "Connection.h"
#include "ProcedureCommand.h"

namespace core {

QString locationInventoryType(db::Connection &c, const QString &locationId)
{
    db::ResultSet rs = c.query(QStringLiteral("SELECT InventoryType FROM INVENTORY..tbInvLocation WHERE LocationID = ?"),
                               {locationId});
    // An unknown location gives an empty text, which stockRevenueOfLocation then treats like any
    // type other than "C".
    return rs.next() ? rs.text(QStringLiteral("InventoryType")) : QString();
}

std::optional<double> drugOnHand(db::Connection &c, const QString &locationId, const QString &itemId)
{
    db::ResultSet rs = c.call(QStringLiteral("INVENTORY..Drug_Invent"), {locationId, itemId});
    // No row and a stock of zero are different answers, so a caller must test the optional before
    // using the number.
    if (!rs.next())
        return std::nullopt;
    return rs.number(QStringLiteral("OnHand"));
}

void eraseCreditMemoRows(db::Connection &c, const QString &userId, const QString &idNum, const QString &creditMemoNum)
{
    // The procedure's names differ from the arguments: @strID takes the user and @strRefNum the
    // credit memo number. Appending calls the user @strUserID instead.
    db::ProcedureCommand(c, QStringLiteral("INVENTORY..Pharma_EraseCM"))
        .addParameter(QStringLiteral("@strID"), db::ParamType::VarChar, 10, userId)
        .addParameter(QStringLiteral("@strIdNum"), db::ParamType::VarChar, 10, idNum)
        .addParameter(QStringLiteral("@strRefNum"), db::ParamType::VarChar, 10, creditMemoNum)
        .execute();
}

void appendCreditMemoRow(db::Connection &c, const QString &userId, const QString &creditMemoNum,
                         const QString &description, double quantity, double amount, const QString &chargeSlip,
                         qint16 quantityIssued, const QString &idNum)
{
    // The procedure's own names: @intQuantity carries the quantity as a float, @monQuantity the amount.
    db::ProcedureCommand(c, QStringLiteral("INVENTORY..Pharma_AppendCM"))
        .addParameter(QStringLiteral("@strUserID"), db::ParamType::VarChar, 10, userId)
        .addParameter(QStringLiteral("@strRefNum"), db::ParamType::VarChar, 10, creditMemoNum)
        .addParameter(QStringLiteral("@strDescription"), db::ParamType::VarChar, 90, description.left(90))
        .addParameter(QStringLiteral("@intQuantity"), db::ParamType::Double, 0, quantity)
        .addParameter(QStringLiteral("@monQuantity"), db::ParamType::Currency, 0, amount)
        .addParameter(QStringLiteral("@strChargeSlip"), db::ParamType::VarChar, 10, chargeSlip)
        .addParameter(QStringLiteral("@intQtyIssued"), db::ParamType::Int32, 0, int(quantityIssued))
        .addParameter(QStringLiteral("@strIdNum"), db::ParamType::VarChar, 10, idNum)
        .execute();
}

int stockCardRowsOfCreditMemo(db::Connection &c, const QString &creditMemoNum)
{
    // COUNT gives a row even when nothing matches, so a memo without stock card rows comes back as
    // 0.
    return db::value::integer(
        c.scalar(QStringLiteral("SELECT COUNT(*) FROM INVENTORY..tbInvStockcard WHERE CreditMemoNum = ?"), {creditMemoNum}));
}

std::optional<QVariant> unadministeredQuantity(db::Connection &c, const QString &idNum, const QString &itemCode,
                                               qint16 mode)
{
    // The mode goes to the procedure as text, so 1 is sent as "1".
    db::ResultSet rs =
        c.call(QStringLiteral("STATION..Check_NotAdministeredMeds"), {idNum, itemCode, QString::number(mode)});
    if (!rs.next())
        return std::nullopt;
    // Returned unconverted, so the caller can still tell a Null quantity from a number.
    return rs.value(QStringLiteral("Unused"));
}

bool pnfItem(db::Connection &c, const QString &itemId)
{
    // The answer lies in whether a row comes back at all; its columns are not read.
    return c.call(QStringLiteral("STATION..CheckIfPNF"), {itemId}).next();
}

std::optional<QString> zFirstPackageTransaction(db::Connection &c, const QString &hospNum)
{
    db::ResultSet rs = c.call(QStringLiteral("STATION..CheckZFirstPackagePx"), {hospNum});
    if (!rs.next())
        return std::nullopt;
    return rs.text(QStringLiteral("LastPDTransaction"));
}

bool zPackageCaseRateItem(db::Connection &c, const QString &itemId)
{
    return c.query(QStringLiteral("SELECT ItemID FROM capd..tbcapdware_Invent "
                                  "WHERE TransType = 'ZPACKAGE AND CASERATE' AND ItemID = ?"),
                   {itemId})
        .next();
}

QString stockRevenueOfLocation(db::Connection &c, const QString &locationId)
{
    // Both trims matter: padding around the location could spoil the lookup, and a type stored as
    // "C " would not equal "C". A location that is not found ends up as "PH".
    return locationInventoryType(c, locationId.trimmed()).trimmed() == u"C" ? QStringLiteral("CS") : QStringLiteral("PH");
}

} // namespace core
