#pragma once

#include "ChargeEntryGrid.h"

#include <QObject>
#include <QString>

class QWidget;

namespace controls {
class FlexGrid;
}

namespace charges {

class StockEntry;
class frmCharge;

// Multiplies the line's amount by the instrument-handling rate on a line of the instrument revenue,
// while both settings are given.
void ApplyInstrumentHandlingFee(controls::FlexGrid &grid, int row);

// A typed amount stands when, rounded to two decimals, it is above 0 (any, where a zero is allowed) and
// not below the quantity times the unit price so rounded; with a unit price of 0 any such amount stands.
bool MeetsAmountFloor(double typed, double quantity, double unitPrice, bool zeroAllowed = false);

// Refuses a quantity beyond the stock on hand: the message, the quantity and the editor emptied, the
// editor back over the quantity.
EntryResult RefuseShortStock(QWidget *parent, ChargeEntryGrid &entry, int row, double onHand);

// The tank reading of an oxygen line, asked in frmPSIReading: the line's readings and tank, its quantity
// the PSI consumed (or 1), and the amount it gives: quantity times price under computation type 1, else
// the price of 100 PSI for each 100 consumed, one unit's price below 100, and with nothing consumed the
// line is no tank reading. Throws LineRefused when the price is no number.
double ReadOxygenTank(QWidget *parent, controls::FlexGrid &grid, int row, double unitPrice);
// "Is it Stat/Holiday?": Yes adds the CashStatRate surcharge on one unit's price to the amount as
// priced; true for Yes. Throws LineRefused when the unit price is no number.
bool AddStatHolidaySurcharge(QWidget *parent, controls::FlexGrid &grid, int row);

// The Quantity, Unit Price and Amount columns of the Post Charges screen's entry grid: the line's amount
// from its quantity and unit price, with the oxygen tank reading, the stock check, the cost-plus mark-up,
// the Stat/holiday surcharge, the doctors' meal, the instrument-handling fee, the supervisor's approval
// of a changed unit price and the floor on a typed amount. A cell that must hold a number and does not
// refuses the entry with a message; a database failure shows the common error box and leaves the line
// as far as it was written.
class MoneyColumns : public QObject
{
    Q_OBJECT

public:
    MoneyColumns(frmCharge &screen, StockEntry &stock);

    EntryResult EnterQuantity(int row, const QString &typed);
    EntryResult EnterUnitPrice(int row, const QString &typed);
    EntryResult EnterAmount(int row, const QString &typed);
    // Asks a supervisor when the price in the editor differs from the line's base price; true when the
    // editor must stay on the cell (the base price came back).
    bool ApproveUnitPriceChange(int row);
    void ApplyInstrumentHandlingFee(int row);

    // The last answer to "Is it Stat/Holiday?": "Y", "N", or empty before the first.
    QString StatHolidayAnswer() const { return m_statHolidayAnswer; }

private:
    EntryResult guarded(const std::function<EntryResult()> &handler);
    EntryResult quantity(int row, const QString &typed);
    EntryResult unitPrice(int row, const QString &typed);
    EntryResult amount(int row, const QString &typed);
    // Prices the oxygen line from a tank reading; gives the amount.
    double tankReading(int row, double unitPrice);
    void askStatHoliday(int row);
    void enterDoctorsMeal(int row);
    void addDoctorsMeal(int row);

    frmCharge &m_screen;
    ChargeEntryGrid &m_entry;
    StockEntry &m_stock;
    QString m_statHolidayAnswer;
};

} // namespace charges
