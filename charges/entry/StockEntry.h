#pragma once

#include "ChargeEntryGrid.h"

#include <QObject>
#include <QString>

namespace charges {

class ChargeEntryScreen;

// The stock on hand of the item at the department's location (DeptLocationID) as the drug component
// gives it; 0 when the location does not stock it. Throws.
double StockOnHand(const QString &itemCode);
// The same at `location`.
double StockOnHand(const QString &itemCode, const QString &location);

// The medicine and supply entry of a charge screen's Item Code column (departments with an inventory
// location): the item looked up in the drug component at the department's location, the stock,
// formulary and duplicate checks, the price by the patient's account and the dosage. Post Charges adds
// its cash-basis restriction, the check of an item posted today and the cost-plus and company prices;
// the receivable update prices by the patient's type alone. A failure of a component or of the
// database shows the common error box and leaves the line as far as it was written.
class StockEntry : public QObject
{
    Q_OBJECT

public:
    explicit StockEntry(ChargeEntryScreen &screen);

    EntryResult EnterStockItem(int row, const QString &typed);

    // Client FUB: an admission of type "9" is priced cost-plus, at the mark-up of the cost-plus table.
    // A database failure shows the common error box and keeps what was set before it.
    void LoadCostPlusMarkUp();
    // True when someone other than the patient carries the account of the admission or visit.
    bool IsCompanyAccount(const QString &idNum);
    // The company price of the item in the editor at the department's location; 0 without one, and after
    // the common error box when the database fails.
    double GetCompanyPrice();

    bool CostPlusPatient() const { return m_costPlusPatient; }
    QString CostPlusMarkUp() const { return m_costPlusMarkUp; }

    // The amount of a stock line: quantity times unit price, and for a cost-plus admission of a hospital
    // that prices cost-plus, the mark-up on every unit.
    double StockLineAmount(double quantity, double unitPrice) const;
    // The stock on hand of the line's item at the department's location (DeptLocationID); 0 when the
    // location does not stock it. Throws.
    double StockOnHand(int row);

private:
    EntryResult enter(int row, const QString &typed);
    QString idNum() const;

    ChargeEntryScreen &m_screen;
    QWidget *m_window;
    ChargeEntryGrid &m_entry;
    bool m_costPlusPatient = false;
    QString m_costPlusMarkUp;
};

} // namespace charges
