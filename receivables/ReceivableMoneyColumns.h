#pragma once

#include "ChargeEntryGrid.h"

#include <QObject>

class QWidget;

namespace receivables {

// The Quantity, Unit Price and Amount columns of the receivable update's entry grid: the amount from the
// quantity and unit price, the stock test against the line's own item, the oxygen tank reading, the
// base-price floor under a typed unit price, the floor under a typed amount and the instrument-handling
// fee. A refusal says why and leaves the line as the refusal says; a cell that must hold a number and
// does not, a division by a zero quantity or a failing look-up ends the key in the common error box, the
// cells written before it kept.
class ReceivableMoneyColumns : public QObject
{
    Q_OBJECT

public:
    ReceivableMoneyColumns(QWidget &screen, charges::ChargeEntryGrid &entry);

    charges::EntryResult EnterQuantity(int row, const QString &typed);
    charges::EntryResult EnterUnitPrice(int row, const QString &typed);
    charges::EntryResult EnterAmount(int row, const QString &typed);

    // Plugs the three columns into the grid.
    void install();

private:
    // A quantity is a number above 0 with one point at most, whole unless decimals are allowed; false
    // after the refusal was shown.
    bool acceptsQuantity(const QString &typed);
    charges::EntryResult oxygenQuantity(int row, const QString &typed);
    // The line is an operating-room procedure whose amount is typed whatever it comes to.
    bool takesAnyAmount(int row) const;
    // The typed amount over the line's quantity.
    double perUnit(int row, double amount) const;
    void setAmount(int row, double amount);

    QWidget &m_screen;
    charges::ChargeEntryGrid &m_entry;
};

} // namespace receivables
