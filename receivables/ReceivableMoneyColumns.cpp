/*
 * Handles what is typed into the quantity, unit price and amount cells of the receivable grid and
 * keeps the three in step. Each entry method checks the typed text, writes the cells that follow
 * from it and answers Accept or Refuse to the grid. Two kinds of line leave the common path:
 * oxygen lines, department "OX", whose price is not changed here, and procedure lines that may
 * take any amount from zero up, where the unit price is derived from the amount.
 */
#include "ReceivableMoneyColumns.h"

#include "ChargeLookups.h"
#include "FlexGrid.h"
#include "MessageBox.h"
#include "MoneyColumns.h"
#include "NumberText.h"
#include "PriceAdjustments.h"
#include "Session.h"
#include "StockEntry.h"
#include "frmPSIReading.h"
#include "modGlobals.h"

#include <QLineEdit>
#include <stdexcept>

namespace receivables {

using namespace charges;

namespace {

const QString Notification = QStringLiteral("Notification");

// Read from the session at each call, so a changed setting counts from the next entry on.
const core::HospitalInfoRecord &hospital()
{
    return core::session().HospitalInfo;
}

void tell(QWidget *parent, const QString &text)
{
    ui::showMessage(parent, text, Notification, ui::Icon::Information);
}

// The boxes that carry no icon and the program's own title.
void plainly(QWidget *parent, const QString &text)
{
    ui::showMessage(parent, text, QString(), ui::Icon::NoIcon);
}

} // namespace

// The screen becomes the QObject parent and deletes this object; the entry grid is only referred
// to and must outlive its use here.
ReceivableMoneyColumns::ReceivableMoneyColumns(QWidget &screen, ChargeEntryGrid &entry)
    : QObject(&screen)
    , m_screen(screen)
    , m_entry(entry)
{
    setObjectName(QStringLiteral("ReceivableMoneyColumns"));
}

// Nothing typed reaches this class before this call. The handlers capture this object, so it must
// exist for as long as the grid can call them.
void ReceivableMoneyColumns::install()
{
    m_entry.setMoneyColumnEntry(QuantityColumn, [this](int row, const QString &typed) { return EnterQuantity(row, typed); });
    m_entry.setMoneyColumnEntry(UnitPriceColumn, [this](int row, const QString &typed) { return EnterUnitPrice(row, typed); });
    m_entry.setMoneyColumnEntry(AmountColumn, [this](int row, const QString &typed) { return EnterAmount(row, typed); });
}

void ReceivableMoneyColumns::setAmount(int row, double amount)
{
    m_entry.grid().setTextMatrix(row, AmountColumn, core::PlainNumber(amount));
}

bool ReceivableMoneyColumns::acceptsQuantity(const QString &typed)
{
    // Comes first, so text that cellNumber reads as zero or less gets this message even when it is
    // no number at all.
    if (cellNumber(typed) <= 0) {
        plainly(&m_screen, QStringLiteral("Quantity should be greater than Zero."));
        return false;
    }
    // The key filter lets "/" and a second point through; neither makes a quantity.
    if (!strictNumber(typed)) {
        tell(&m_screen, QuantityNotANumber);
        return false;
    }
    if (!core::IsValidQuantity(typed)) {
        tell(&m_screen, QStringLiteral("You are only allowed to enter whole number for quantity."));
        return false;
    }
    return true;
}

EntryResult ReceivableMoneyColumns::EnterQuantity(int row, const QString &typed)
{
    controls::FlexGrid &grid = m_entry.grid();
    const QString department = grid.TextMatrix(row, DeptCodeColumn).trimmed();
    // Branches off before the quantity is checked, because a tank's charge comes from its readings
    // and not from the typed text.
    if (department == u"OX")
        return oxygenQuantity(row, typed);
    if (!acceptsQuantity(typed)) {
        grid.closeEditor();
        return EntryResult::Refuse;
    }
    const double quantity = cellNumber(typed);
    if (core::FindRevenueLocation(department) && hospital().AllowZeroOnHand) {
        // The line's own item, whichever line the drug component found last.
        const double onHand = StockOnHand(grid.TextMatrix(row, ItemCodeColumn));
        // Having just enough is accepted: with 5 on hand, 5 passes and 6 is refused.
        if (quantity > onHand)
            return RefuseShortStock(&m_screen, m_entry, row, onHand);
    }
    // The price is read before the amount is written, so a price that requireNumber rejects leaves
    // the row as it was. A quantity of 3 at 12.5 makes 37.5.
    setAmount(row, quantity * requireNumber(grid.TextMatrix(row, UnitPriceColumn), UnitPriceNotANumber));
    grid.setTextMatrix(row, QuantityColumn, typed);
    // Gets only the grid and the row, so the new amount and quantity must already be in their
    // cells.
    ApplyInstrumentHandlingFee(grid, row);
    return EntryResult::Accept;
}

EntryResult ReceivableMoneyColumns::oxygenQuantity(int row, const QString &typed)
{
    controls::FlexGrid &grid = m_entry.grid();
    // An oxygen line without a price is charged neither way; nothing is asked or written for it.
    const double price = requireNumber(grid.TextMatrix(row, UnitPriceColumn), UnitPriceNotANumber);
    const auto tank = ui::showMessage(&m_screen, QStringLiteral("Is this a PSI Oxygen?"), Notification, ui::Icon::Question,
                                      QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    // The typed quantity is neither checked nor used for a tank; the amount is what ReadOxygenTank
    // gives for the price.
    if (tank == QMessageBox::Yes) {
        setAmount(row, ReadOxygenTank(&m_screen, grid, row, price));
    } else {
        if (!acceptsQuantity(typed)) {
            grid.closeEditor();
            return EntryResult::Refuse;
        }
        // Readings from an earlier "Yes" must not stay beside a plain quantity. The row is read,
        // its readings set to "0" and written back, which carries its other fields along.
        PSIReadingLine none = PSIReadingLine::fromRow(grid, row);
        none.clearReadings(QStringLiteral("0"));
        none.toRow(grid, row);
        setAmount(row, cellNumber(typed) * price);
        grid.setTextMatrix(row, QuantityColumn, typed);
    }
    ApplyInstrumentHandlingFee(grid, row);
    return EntryResult::Accept;
}

bool ReceivableMoneyColumns::takesAnyAmount(int row) const
{
    // Both are needed: the hospital's setting and an item that is an OR procedure. The price and
    // the amount entry share this test, so a line is treated alike in both.
    return hospital().IsAllowZeroAmountForORProcedures
           && core::IsORProcedureItem(m_entry.grid().TextMatrix(row, ItemCodeColumn).trimmed());
}

double ReceivableMoneyColumns::perUnit(int row, double amount) const
{
    const double quantity = cellNumber(m_entry.grid().TextMatrix(row, QuantityColumn));
    // An empty quantity cell that reads as 0 ends here too. A floating-point division would give
    // infinity instead and put it into the price cell.
    if (quantity == 0)
        throw std::runtime_error("Division by zero");
    return amount / quantity;
}

EntryResult ReceivableMoneyColumns::EnterUnitPrice(int row, const QString &typed)
{
    controls::FlexGrid &grid = m_entry.grid();
    // An oxygen line's price is the catalogue's; what is typed over it is not kept.
    if (grid.TextMatrix(row, DeptCodeColumn).trimmed() != u"OX") {
        const double typedNumber = cellNumber(typed);
        if (takesAnyAmount(row)) {
            if (typedNumber < 0) {
                tell(&m_screen, UnitPriceBelowZero);
                return EntryResult::Refuse;
            }
            // On such a line the typed number is the whole amount: 90 typed with a quantity of 3
            // gives amount 90 and unit price 30. The division comes first, so a zero quantity
            // throws before either cell is changed.
            const double unit = perUnit(row, typedNumber);
            setAmount(row, typedNumber);
            grid.setTextMatrix(row, UnitPriceColumn, core::PlainNumber(unit));
        } else {
            const QString baseText = grid.TextMatrix(row, BasePriceColumn);
            // The base price is the floor, and meeting it is enough: with a base of 50, 50 passes
            // and 45 is refused. On refusal the cell and the open editor both go back to the base
            // price, so that they agree.
            if (requireNumber(baseText, UnitPriceNotANumber) > typedNumber) {
                tell(&m_screen, QStringLiteral("Unit Price should be greater >= ") + baseText);
                grid.setTextMatrix(row, UnitPriceColumn, baseText);
                grid.editor()->setText(baseText);
                return EntryResult::Refuse;
            }
            grid.setTextMatrix(row, UnitPriceColumn, typed);
            setAmount(row, cellNumber(grid.TextMatrix(row, QuantityColumn)) * typedNumber);
        }
    }
    ApplyInstrumentHandlingFee(grid, row);
    return EntryResult::Accept;
}

EntryResult ReceivableMoneyColumns::EnterAmount(int row, const QString &typed)
{
    controls::FlexGrid &grid = m_entry.grid();
    // The amount of an oxygen line is set by its quantity entry; what is typed here is accepted
    // but not written.
    if (grid.TextMatrix(row, DeptCodeColumn).trimmed() == u"OX")
        return EntryResult::Accept;
    const double typedNumber = cellNumber(typed);
    if (takesAnyAmount(row)) {
        if (typedNumber < 0) {
            tell(&m_screen, AmountBelowZero);
            return EntryResult::Refuse;
        }
        const double unit = perUnit(row, typedNumber);
        setAmount(row, typedNumber);
        grid.setTextMatrix(row, UnitPriceColumn, core::PlainNumber(unit));
        return EntryResult::Accept;
    }
    // Zero is refused here, while the procedure lines handled above may be charged at zero.
    if (typedNumber <= 0) {
        tell(&m_screen, QStringLiteral("Amount should be greater than Zero(0)."));
        return EntryResult::Refuse;
    }
    const double quantity = cellNumber(grid.TextMatrix(row, QuantityColumn));
    const double price = cellNumber(grid.TextMatrix(row, UnitPriceColumn));
    if (MeetsAmountFloor(typedNumber, quantity, price)) {
        setAmount(row, typedNumber);
        // A line without a price gets one from its amount: 100 for a quantity of 4 makes 25. A
        // price already there stays, even when the amount is above quantity times price.
        if (requireNumber(grid.TextMatrix(row, UnitPriceColumn), UnitPriceNotANumber) == 0)
            grid.setTextMatrix(row, UnitPriceColumn, core::PlainNumber(perUnit(row, typedNumber)));
        return EntryResult::Accept;
    }
    plainly(&m_screen, QStringLiteral("Total amount should be greater than or equal to QTY * Unit Price."));
    // The refused amount is replaced in the editor and the cell by the lowest one the message
    // names: a quantity of 2 at 10 puts 20 in both.
    const QString product = core::PlainNumber(quantity * price);
    grid.editor()->setText(product);
    grid.setTextMatrix(row, AmountColumn, product);
    return EntryResult::Refuse;
}

} // namespace receivables
