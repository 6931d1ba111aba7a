#pragma once

#include "DrugRecords.h"
#include "clsDrugChargeslip.h"
#include "clsDrugGeneric.h"

#include <optional>

namespace db {
class Connection;
class ResultSet;
}

namespace components {

// AppendStockCard on a connection of the caller's, for work that runs beside the shared component.
qint64 appendStockCard(db::Connection &connection, const StockCardPosting &posting);

// The drug component's item: the drug or supply found last, its stock postings, slip counters and generics.
class clsDrugItem : public DrugData
{
public:
    explicit clsDrugItem(const Component &owner) : m_owner(owner), m_chargeslip(owner), m_generic(owner) {}

    // Finds the item: at `location` when one is given (false when the location does not stock it), else
    // with the stock and prices of the first location that holds it. With an admission number the
    // in-patient price is that of the admission's room class, where one is set. False (and the record
    // emptied) when not found; an inactive item is found, with Status true.
    bool SearchDrug(const QString &code, const QString &location = {}, const QString &idNum = {});
    // The four-argument form of the callers that price by the admission's room class; the third
    // argument is always omitted.
    bool SearchDrug(const QString &code, const QString &location, std::nullopt_t, const QString &idNum)
    {
        return SearchDrug(code, location, idNum);
    }

    // Writes the movement and changes the location's stock by it, in one transaction, and gives the
    // SequenceNumber of the movement's row. Throws std::invalid_argument for an unreadable date,
    // db::DbError when the location does not stock the item or the database fails.
    qint64 AppendStockCard(const StockCardPosting &posting);

    // What was issued to the admission under the code, on every slip, net of reversals; 0 for none and
    // for an empty code.
    double QuantityIssued(const QString &idNum, const QString &code) const;
    // The admission's pharmacy (central-supply) postings, one row each in the order posted, at least 14
    // columns: 1 the reference (a return's credit-memo number), 5 the kind ("ISSUED", "ADJUSTED" for a
    // reversed issue, "Returned"), 7 the amount taken to or from the account with thousands commas, 13
    // the row's details. Mode 2 lists every posting, any other only the issues.
    db::ResultSet ListPostedDrugs(const QString &idNum, int mode) const;
    db::ResultSet ListPostedCSR(const QString &idNum, int mode) const;

    clsDrugChargeslip &Chargeslip() { return m_chargeslip; }
    clsDrugGeneric &Generic() { return m_generic; }

private:
    const Component &m_owner;
    clsDrugChargeslip m_chargeslip;
    clsDrugGeneric m_generic;
};

} // namespace components
