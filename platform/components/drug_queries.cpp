/*
 * Reads and posts inventory data: single items with stock and price, generics, counters, stock
 * cards and pick-list rows. The two item lookups share one column list and one row reader and
 * differ just in how they join the stock table. Posting is split into separate calls: drawing a
 * number, writing the stock card and changing the stock on hand do not trigger one another, so the
 * caller combines them. The searches build their SQL from fixed pieces and bind the values,
 * keeping the bound values in the order of the placeholders.
 */
#include "drug_queries.h"

#include "Connection.h"
#include "Counter.h"
#include "DbError.h"
#include "search_text.h"

namespace components {

namespace {

// Selects columns of alias i without joining it, so a query built on this text must append its own
// join of tbInvent as i. The closing space separates that join from the text before it.
const QString itemColumns = QStringLiteral(
    "SELECT m.ItemID, m.ItemName, m.Description, m.IsInactive, i.OnHand, i.SellingPriceIn, i.SellingPriceOut, "
    "i.AverageCost, g.GenericName, g.ClassificationCode, g.ClassificationName FROM INVENTORY..tbInvMaster m "
    "LEFT OUTER JOIN INVENTORY..tbInvGeneric g ON g.GenericID = m.GenericID ");

// Reads at most one row, the first, and gives an empty optional when there is none. The column
// names must match those selected by itemColumns.
std::optional<DrugData> readDrug(db::ResultSet &rs)
{
    if (!rs.next())
        return std::nullopt;
    DrugData d;
    d.DrugCode = rs.text(QStringLiteral("ItemID"));
    d.DrugName = rs.text(QStringLiteral("ItemName"));
    d.Description = rs.text(QStringLiteral("Description"));
    d.Status = rs.flag(QStringLiteral("IsInactive"));
    d.Invent.StockOnHand = rs.number(QStringLiteral("OnHand"));
    d.Invent.SellingPriceIn = rs.number(QStringLiteral("SellingPriceIn"));
    d.Invent.SellingPriceOut = rs.number(QStringLiteral("SellingPriceOut"));
    d.Invent.averagecost = rs.number(QStringLiteral("AverageCost"));
    d.GenericName = rs.text(QStringLiteral("GenericName"));
    d.Classification = {rs.text(QStringLiteral("ClassificationCode")), rs.text(QStringLiteral("ClassificationName"))};
    return d;
}

// The counter columns callers may name; never taken from input.
QString counterColumn(const QString &counter)
{
    // A column name cannot be bound as a parameter, so it is put into the SQL text from these two
    // literals. Every name other than "AdjustmentSlip" ends up as CreditMemo, including a misspelt
    // one.
    return counter == QLatin1String("AdjustmentSlip") ? QStringLiteral("AdjustmentSlip") : QStringLiteral("CreditMemo");
}

} // namespace

std::optional<DrugData> drugAtLocation(db::Connection &c, const QString &itemId, const QString &locationId)
{
    // The inner join makes stock at this location a condition: an item that exists but has no row
    // there gives an empty optional, just like an unknown item.
    db::ResultSet rs = c.query(itemColumns + QStringLiteral("INNER JOIN INVENTORY..tbInvent i ON i.ItemID = m.ItemID "
                                                            "WHERE m.ItemID = ? AND i.LocationID = ?"),
                               {itemId, locationId});
    return readDrug(rs);
}

std::optional<DrugData> drugAnywhere(db::Connection &c, const QString &itemId)
{
    // The left join keeps an item that no location stocks, so an empty optional here means that
    // the item itself is unknown. The sort and the limit of one row settle on the lowest
    // LocationID when several locations hold it.
    db::ResultSet rs = c.query(itemColumns
                                   + QStringLiteral("LEFT OUTER JOIN INVENTORY..tbInvent i ON i.ItemID = m.ItemID "
                                                    "WHERE m.ItemID = ? ORDER BY i.LocationID")
                                   + c.dialect().limit(1),
                               {itemId});
    return readDrug(rs);
}

std::optional<double> roomClassPrice(db::Connection &c, const QString &itemId, const QString &idNum)
{
    // Goes from the admission to its room, from the room to its room class, and from there to the
    // item's rate. The joins are inner, so an admission without a room, or a class without a rate
    // for the item, yields no price.
    const QVariant price = c.scalar(
        QStringLiteral("SELECT rc.SellingPrice FROM PATIENT_DATA..tbPatient p "
                       "INNER JOIN BUILD_FILE..tbCoRoom r ON r.RoomID = p.RoomID "
                       "INNER JOIN INVENTORY..tbInvRoomClassRate rc ON rc.RoomClassID = r.RoomClassID "
                       "WHERE rc.ItemID = ? AND p.IDNum = ?"),
        {itemId, idNum});
    // Tested before the conversion so that a price that is not set stays distinct from a price of
    // 0.
    if (price.isNull())
        return std::nullopt;
    return db::value::number(price);
}

std::optional<GenericData> genericRecord(db::Connection &c, const QString &genericId)
{
    db::ResultSet rs = c.query(QStringLiteral("SELECT GenericID, GenericName, ClassificationName "
                                              "FROM INVENTORY..tbInvGeneric WHERE GenericID = ?"),
                               {genericId});
    if (!rs.next())
        return std::nullopt;
    return GenericData{rs.text(QStringLiteral("GenericID")), rs.text(QStringLiteral("GenericName")),
                       rs.text(QStringLiteral("ClassificationName"))};
}

qint64 counterValue(db::Connection &c, const QString &counter)
{
    // Only looks at the counter and leaves it unchanged, so two callers can read the same number.
    // A number that is to be used up comes from drawCounterValue.
    return db::value::integer64(
        c.scalar(QStringLiteral("SELECT %1 FROM INVENTORY..tbInvCounter WHERE CounterID = 1").arg(counterColumn(counter))));
}

qint64 drawCounterValue(db::Connection &c, const QString &counter)
{
    const std::optional<qint64> drawn =
        db::drawCounter(c, QStringLiteral("INVENTORY..tbInvCounter"), counterColumn(counter), QStringLiteral("CounterID = 1"));
    // Without a counter row there is no number to hand out, so this throws instead of returning a
    // value that could be mistaken for a drawn one.
    if (!drawn)
        throw db::DbError(QStringLiteral("The inventory counters have no row."), QStringLiteral("S1000"),
                          QStringLiteral("INVENTORY..tbInvCounter"), db::ErrorKind::NoSuchObject);
    return *drawn;
}

qint64 insertStockCard(db::Connection &c, const StockCardPosting &p, const QDateTime &transDate)
{
    // Values are bound by position, so the column list, the placeholders and the value list must
    // change together and in the same order. The text fields are trimmed so that padding does not
    // reach the table. The stock on hand is not touched here; that is the work of
    // changeStockOnHand.
    return c.insertReturningKey(QStringLiteral("INSERT INTO INVENTORY..tbInvStockcard (HospNum, IDNum, ItemId, TransDate, RefNum, "
                             "Quantity, QuantityIssued, Amount, UserID, DosageID, DoctorID, LocationID, RoomID, "
                             "RevenueID, SummaryCode, PackageID, TransType, PatientType, MovementType, CreditMemoNum, "
                             "ReturnedBy) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {p.HospNum.trimmed(), p.IDNum.trimmed(), p.ItemID.trimmed(), transDate, p.RefNum.trimmed(), p.Quantity,
               p.QuantityIssued, p.Amount, p.UserID.trimmed(), p.DosageID.trimmed(), p.DoctorID.trimmed(),
               p.LocationID.trimmed(), p.RoomID.trimmed(), p.RevenueID.trimmed(), p.SummaryCode.trimmed(),
               p.PackageID.trimmed(), p.TransType.trimmed(), p.PatientType.trimmed(), p.MovementType,
               p.CreditMemoNum.trimmed(), p.ReturnedBy.trimmed()},
        QStringLiteral("SequenceNumber"));
}

int changeStockOnHand(db::Connection &c, const QString &itemId, const QString &locationId, double change)
{
    // The change is signed and added inside the statement, so no earlier reading of the stock can
    // overwrite another posting: 10 on hand with a change of -3 becomes 7.
    return c.execute(QStringLiteral("UPDATE INVENTORY..tbInvent SET OnHand = OnHand + ? WHERE ItemID = ? AND LocationID = ?"),
                     {change, itemId, locationId});
}

QList<QStringList> itemsMatching(db::Connection &c, const QString &text, ItemScope scope, const QString &locationId,
                                 bool includeInactive)
{
    // The statement grows from left to right, and each value is appended together with its
    // placeholder: first those of the join, then those of the match, last the inactive flag.
    // Moving one piece without its value would bind the wrong values.
    QString sql = QStringLiteral("SELECT m.ItemID, m.ItemName, m.Description, i.OnHand FROM INVENTORY..tbInvMaster m ");
    db::Params params;
    if (scope == ItemScope::Location) {
        sql += QStringLiteral("INNER JOIN INVENTORY..tbInvent i ON i.ItemID = m.ItemID AND i.LocationID = ? ");
        params.append(locationId);
    } else {
        // Stock is added up per item before the join, so an item held at three locations gives one
        // row with the total instead of three rows.
        sql += QStringLiteral("LEFT OUTER JOIN (SELECT v.ItemID, SUM(v.OnHand) AS OnHand FROM INVENTORY..tbInvent v "
                              "INNER JOIN INVENTORY..tbInvLocation l ON l.LocationID = v.LocationID ");
        if (scope == ItemScope::Drugs) {
            sql += QStringLiteral("WHERE l.InventoryType = ? ");
            params.append(QStringLiteral("P"));
        }
        sql += QStringLiteral("GROUP BY v.ItemID) i ON i.ItemID = m.ItemID ");
    }
    const db::Condition match =
        codeOrDescription(c.dialect(), QStringLiteral("m.ItemID"), QStringLiteral("m.ItemName"), text);
    sql += QStringLiteral("WHERE ") + match.sql;
    params << match.params;
    // The left join also keeps items with no stock row at a location of the chosen type; this
    // drops them. For ItemScope::All they stay in the list.
    if (scope == ItemScope::Drugs)
        sql += QStringLiteral(" AND i.ItemID IS NOT NULL");
    if (!includeInactive) {
        sql += QStringLiteral(" AND m.IsInactive = ?");
        params.append(0);
    }
    // The item code settles the order among equal names, so the row limit cuts the list at the
    // same place each time.
    sql += QStringLiteral(" ORDER BY m.ItemName, m.ItemID") + c.dialect().limit(PickListRows);
    db::ResultSet rs = c.query(sql, params);
    QList<QStringList> rows;
    while (rs.next())
        rows.append({rs.text(QStringLiteral("ItemID")), rs.text(QStringLiteral("ItemName")),
                     rs.text(QStringLiteral("Description")), QString::number(rs.number(QStringLiteral("OnHand")))});
    return rows;
}

QList<QStringList> genericsMatching(db::Connection &c, const QString &text)
{
    const db::Condition match =
        codeOrDescription(c.dialect(), QStringLiteral("GenericID"), QStringLiteral("GenericName"), text);
    db::ResultSet rs = c.query(QStringLiteral("SELECT GenericID, GenericName, ClassificationName FROM INVENTORY..tbInvGeneric "
                                              "WHERE ")
                                   + match.sql + QStringLiteral(" ORDER BY GenericName, GenericID")
                                   + c.dialect().limit(PickListRows),
                               match.params);
    return pickListRows(rs);
}

} // namespace components
