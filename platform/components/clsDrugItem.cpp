/*
 * Finds drugs and supplies, posts their stock movements and lists what an admission was issued.
 * SearchDrug replaces the object's own record with what it finds, and then adjusts the in-patient
 * price. The member AppendStockCard passes the component's connection to the free function, which
 * checks the date and figures before it opens a transaction for the card row and the stock change.
 */
#include "clsDrugItem.h"

#include "Component.h"
#include "Connection.h"
#include "DbError.h"
#include "NumberReading.h"
#include "Transaction.h"
#include "drug_queries.h"
#include "issued_queries.h"

#include <stdexcept>

namespace components {

namespace {

// Tries the formats in turn; a bare mm/dd/yyyy fails the first two and is read by the third as
// midnight of that day.
QDateTime postingDate(const QString &text)
{
    // Every stock line of a save carries the same date: it is read once, not once a line.
    thread_local QString lastText;
    // Each thread keeps its own last reading, so no lock is needed.
    thread_local QDateTime lastWhen;
    const QString trimmed = text.trimmed();
    // Empty text would equal the still empty lastText of a first call and return an invalid date,
    // so it is excluded and ends in the exception.
    if (!trimmed.isEmpty() && trimmed == lastText)
        return lastWhen;
    for (const char *format : {"MM/dd/yyyy hh:mm:ss AP", "MM/dd/yyyy HH:mm:ss", "MM/dd/yyyy"}) {
        const QDateTime t = QDateTime::fromString(trimmed, QLatin1String(format));
        if (t.isValid()) {
            lastText = trimmed;
            lastWhen = t;
            return t;
        }
    }
    throw std::invalid_argument("The stock-card date is not a date and time (mm/dd/yyyy hh:mm:ss).");
}

} // namespace

bool clsDrugItem::SearchDrug(const QString &code, const QString &location, const QString &idNum)
{
    db::Connection &c = m_owner.connection();
    const std::optional<DrugData> found = location.trimmed().isEmpty()
                                              ? drugAnywhere(c, code.trimmed())
                                              : drugAtLocation(c, code.trimmed(), location.trimmed());
    // Assigns only the DrugData part; the owner, slip counters and generic stay as they are.
    static_cast<DrugData &>(*this) = found.value_or(DrugData());
    if (!found)
        return false;
    // Must follow the assignment above, because DrugCode is that of the record just found. Without
    // a room-class price the price found with the item stands.
    if (!idNum.trimmed().isEmpty())
        if (const std::optional<double> price = roomClassPrice(c, DrugCode, idNum.trimmed()))
            Invent.SellingPriceIn = *price;
    return true;
}

qint64 clsDrugItem::AppendStockCard(const StockCardPosting &posting)
{
    return appendStockCard(m_owner.connection(), posting);
}

qint64 appendStockCard(db::Connection &c, const StockCardPosting &posting)
{
    const QDateTime when = postingDate(posting.TransDate);
    // A movement the stock card cannot carry is refused before anything is written; a reversal moves
    // back with a negative quantity.
    db::number::argument(posting.Quantity, QStringLiteral("stock quantity"), db::number::SignedQuantity);
    db::number::argument(posting.QuantityIssued, QStringLiteral("quantity issued"), db::number::SignedQuantity);
    db::number::argument(posting.Amount, QStringLiteral("stock amount"), db::number::Money);
    db::Transaction tx(c);
    const qint64 sequenceNumber = insertStockCard(c, posting, when);
    // Type 2 adds to the stock and every other type takes from it: a quantity of 5 gives +5 for
    // type 2 and -5 otherwise, and a reversal of -5 under another type gives +5.
    const double change = posting.MovementType == 2 ? posting.Quantity : -posting.Quantity;
    // Zero changed rows means the location does not stock the item. The exception leaves before
    // the commit, so the card row inserted above is not kept.
    if (changeStockOnHand(c, posting.ItemID.trimmed(), posting.LocationID.trimmed(), change) == 0)
        throw db::DbError(QStringLiteral("Item %1 is not stocked at location %2.")
                              .arg(posting.ItemID.trimmed(), posting.LocationID.trimmed()),
                          QStringLiteral("50000"));
    tx.commit();
    return sequenceNumber;
}

double clsDrugItem::QuantityIssued(const QString &idNum, const QString &code) const
{
    return issuedQuantity(m_owner.connection(), idNum, code);
}

db::ResultSet clsDrugItem::ListPostedDrugs(const QString &idNum, int mode) const
{
    // The first flag picks central supply, false here and true in ListPostedCSR; the second limits
    // the list to issues, so mode 1 passes true and mode 2 false.
    return postedItems(m_owner.connection(), idNum, false, mode != 2);
}

db::ResultSet clsDrugItem::ListPostedCSR(const QString &idNum, int mode) const
{
    return postedItems(m_owner.connection(), idNum, true, mode != 2);
}

} // namespace components
