/*
 * Recomputes a charge line's amount when its quantity, unit price or amount is entered. The public
 * Enter methods run their private counterparts through guarded(), which turns exceptions into
 * messages and results. The grid row carries the state from step to step: a base amount is written
 * first, then surcharge, doctors' meal and handling fee change that cell in place, so their order
 * decides the final figure. Department "OX" has its own path, priced by a tank reading or by its
 * quantity. The free functions offer single steps to callers that have a grid and a row but no
 * MoneyColumns.
 */
#include "MoneyColumns.h"

#include "ChargeLookups.h"
#include "ClientCodes.h"
#include "ErrorBox.h"
#include "FlexGrid.h"
#include "MessageBox.h"
#include "NumberText.h"
#include "PriceAdjustments.h"
#include "ServiceEntry.h"
#include "Session.h"
#include "StockEntry.h"
#include "frmCharge.h"
#include "frmMeals.h"
#include "frmPSIReading.h"
#include "frmSupervisorAccessCode.h"
#include "modGlobals.h"

#include <QLineEdit>

namespace charges {

namespace {

const QString Notification = QStringLiteral("Notification");
const QString QuantityNotAboveZero = QStringLiteral("Quantity should be greater than zero(0).");

const core::Session &session()
{
    return core::session();
}

// "#####.##": rounded to two decimals.
double twoDecimals(double value)
{
    // The way through text gives the double nearest to the two-decimal figure, so two values that
    // print alike also compare equal.
    return QString::number(value, 'f', 2).toDouble();
}

} // namespace

bool MeetsAmountFloor(double typed, double quantity, double unitPrice, bool zeroAllowed)
{
    // Both sides are rounded because a product of doubles can land just above the figure meant: 3
    // * 0.1 gives slightly more than 0.3, and a typed 0.30 would fail against it. With 3 at 33.333
    // the floor is 100.00, so 99.999 stands and 99.99 does not.
    const double rounded = twoDecimals(typed);
    // With no unit price the floor is the typed amount itself, so only the test against zero is
    // left to decide.
    const double floor = unitPrice == 0 ? rounded : twoDecimals(quantity * unitPrice);
    return (rounded > 0 || zeroAllowed) && rounded >= floor;
}

EntryResult RefuseShortStock(QWidget *parent, ChargeEntryGrid &entry, int row, double onHand)
{
    ui::showMessage(parent, QStringLiteral("Stock is not enough for the quantity entered. Remaining stock is: ") + core::PlainNumber(onHand),
                    Notification, ui::Icon::Information);
    controls::FlexGrid &grid = entry.grid();
    grid.setTextMatrix(row, QuantityColumn, QString());
    grid.editor()->clear();
    grid.closeEditor();
    // The column is set before EnterCell(), which works on the grid's current cell and so brings
    // the entry back to the quantity.
    grid.setCol(QuantityColumn);
    entry.EnterCell();
    return EntryResult::Refuse;
}

void ApplyInstrumentHandlingFee(controls::FlexGrid &grid, int row)
{
    const QString revenue = session().SystemSettings.InstrumentFeeRevID();
    const double rate = session().SystemSettings.InstrumentHandlingFee();
    if (revenue.isEmpty() || rate <= 0 || grid.TextMatrix(row, DeptCodeColumn).trimmed() != revenue)
        return;
    // The fee multiplies whatever the cell holds, so a second run on the same amount charges it
    // twice: at a rate of 1.5, 200 becomes 300 and then 450. Write the amount afresh before each
    // call.
    grid.setTextMatrix(row, AmountColumn, core::PlainNumber(rate * cellNumber(grid.TextMatrix(row, AmountColumn))));
}

// The grid is taken from the screen here and kept by reference, so the screen's entry grid must
// exist before this object is built.
MoneyColumns::MoneyColumns(frmCharge &screen, StockEntry &stock)
    : QObject(&screen)
    , m_screen(screen)
    , m_entry(screen.entryGrid())
    , m_stock(stock)
{
    setObjectName(QStringLiteral("MoneyColumns"));
}

EntryResult MoneyColumns::guarded(const std::function<EntryResult()> &handler)
{
    // A LineRefused shows its own text and gives Refuse; any other std::exception goes to the
    // error box and gives Stop. Unlike the guard of the item branches, this one does not put the
    // line back, so a check that can throw belongs before the first write.
    try {
        return handler();
    } catch (const LineRefused &refusal) {
        ui::showMessage(&m_screen, refusal.text(), Notification, ui::Icon::Information);
        return EntryResult::Refuse;
    } catch (const std::exception &e) {
        ui::ShowErrorMessage(e, &m_screen);
    }
    return EntryResult::Stop;
}

EntryResult MoneyColumns::EnterQuantity(int row, const QString &typed)
{
    return guarded([&] { return quantity(row, typed); });
}

EntryResult MoneyColumns::EnterUnitPrice(int row, const QString &typed)
{
    return guarded([&] { return unitPrice(row, typed); });
}

EntryResult MoneyColumns::EnterAmount(int row, const QString &typed)
{
    return guarded([&] { return amount(row, typed); });
}

EntryResult MoneyColumns::quantity(int row, const QString &typed)
{
    controls::FlexGrid &grid = m_entry.grid();
    const QString department = grid.TextMatrix(row, DeptCodeColumn).trimmed();
    const double typedNumber = cellNumber(typed);
    const auto setAmount = [&](double value) { grid.setTextMatrix(row, AmountColumn, core::PlainNumber(value)); };

    // Only lines outside "OX" have their typed quantity checked up front. An oxygen tank's
    // quantity comes from its reading, so there the typed text matters only after a No to the PSI
    // question.
    if (department != u"OX") {
        QString refusal;
        if (typedNumber <= 0)
            refusal = QuantityNotAboveZero;
        else if (!core::IsValidQuantity(typed))
            refusal = QStringLiteral("You are only allowed to enter whole number for quantity.");
        else if (!strictNumber(typed))
            // Decimals allowed, "1e308" or "2 boxes" is still no quantity, and never read as its first digits.
            refusal = QuantityNotANumber;
        if (!refusal.isEmpty()) {
            ui::showMessage(&m_screen, refusal, Notification, ui::Icon::Information);
            grid.closeEditor();
            return EntryResult::Refuse;
        }
        const bool stock = core::FindRevenueLocation(department);
        if (stock && session().HospitalInfo.AllowZeroOnHand) {
            const double onHand = m_stock.StockOnHand(row);
            // Asking for exactly the stock on hand passes. The return leaves before any amount,
            // surcharge or meal is worked out.
            if (typedNumber > onHand)
                return RefuseShortStock(&m_screen, m_entry, row, onHand);
        }
        // The price is read before the first write, so a price that is no number refuses the entry
        // with the old quantity and amount still in place.
        const double price = requireNumber(grid.TextMatrix(row, UnitPriceColumn), UnitPriceNotANumber);
        // Stock lines leave the arithmetic to StockEntry, as their amount need not be the plain
        // product; other lines are quantity times price.
        setAmount(stock ? m_stock.StockLineAmount(typedNumber, price) : typedNumber * price);
        grid.setTextMatrix(row, QuantityColumn, typed);
    } else {
        // Read ahead of the question, so a bad price refuses the line before the user is asked
        // anything.
        const double price = requireNumber(grid.TextMatrix(row, UnitPriceColumn), UnitPriceNotANumber);
        const auto tank = ui::showMessage(&m_screen, QStringLiteral("Is this a PSI Oxygen?"), Notification,
                                          ui::Icon::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (tank == QMessageBox::Yes) {
            setAmount(tankReading(row, price));
        } else {
            // Charged by its quantity, which must then be one.
            if (!strictNumber(typed) || typedNumber <= 0)
                throw LineRefused(typedNumber <= 0 ? QuantityNotAboveZero : QuantityNotANumber);
            // Wipes the readings an earlier Yes may have left on this line, so that it no longer
            // counts as a tank reading.
            PSIReadingLine none = PSIReadingLine::fromRow(grid, row);
            none.clearReadings(QStringLiteral("0"));
            none.toRow(grid, row);
            setAmount(typedNumber * price);
            grid.setTextMatrix(row, QuantityColumn, typed);
        }
    }

    // The surcharge, the meal and the fee follow in this order, on an amount just written. The fee
    // comes last and so multiplies what the earlier steps added as well.
    askStatHoliday(row);
    if (m_screen.MealDoctorsEnabled() && grid.TextMatrix(row, DeptCodeColumn) == u"OR")
        enterDoctorsMeal(row);
    addDoctorsMeal(row);
    ApplyInstrumentHandlingFee(row);
    return EntryResult::Accept;
}

double MoneyColumns::tankReading(int row, double unitPrice)
{
    return ReadOxygenTank(&m_screen, m_entry.grid(), row, unitPrice);
}

double ReadOxygenTank(QWidget *parent, controls::FlexGrid &grid, int row, double unitPrice)
{
    // Earlier readings are cleared and the cleared line is written to the grid before the dialog
    // opens, so a new reading starts without the old figures.
    PSIReadingLine line = PSIReadingLine::fromRow(grid, row);
    line.clearReadings(QStringLiteral("1"));
    line.toRow(grid, row);

    frmPSIReading reading(parent);
    reading.setLine(line);
    ui::execModal(reading);
    // The dialog's line is stored however the dialog was closed; no accept or cancel result is
    // looked at.
    reading.line().toRow(grid, row);
    const qint32 consumed = reading.OxygenConsumed();
    grid.setTextMatrix(row, QuantityColumn, consumed > 0 ? QString::number(consumed) : QStringLiteral("1"));

    const double quantity = cellNumber(grid.TextMatrix(row, QuantityColumn));
    // Example with a price of 500: under type 1, 250 PSI consumed gives 500 * 250. Otherwise 250
    // PSI gives 1250, 40 PSI gives 500, and nothing consumed gives 500 for the quantity of 1. The
    // product is formed in double before the division by 100, so part hundreds are charged in
    // proportion.
    if (session().HospitalInfo.PSIOxygenComputationType == 1)
        return unitPrice * quantity;
    // The price is that of 100 PSI; a tank that lost less is charged one unit.
    if (consumed >= 100)
        return unitPrice * consumed / 100;
    if (consumed >= 1)
        return unitPrice;
    // Nothing consumed: the line is no tank reading.
    line.clearReadings(QStringLiteral("0"));
    // `line` is the copy from before the dialog, so this overwrites the readings the dialog has
    // just stored.
    line.toRow(grid, row);
    return unitPrice * quantity;
}

void MoneyColumns::askStatHoliday(int row)
{
    const core::Session &s = session();
    // The question comes up only with `isstat` on and both mark-up settings off. When it is
    // skipped, m_statHolidayAnswer keeps the answer given for an earlier line.
    if (!s.HospitalInfo.isstat || s.NursingSettings.AutoORMarkUp || s.HospitalInfo.IsShowMarkUp)
        return;
    m_statHolidayAnswer = AddStatHolidaySurcharge(&m_screen, m_entry.grid(), row) ? QStringLiteral("Y") : QStringLiteral("N");
}

bool AddStatHolidaySurcharge(QWidget *parent, controls::FlexGrid &grid, int row)
{
    const auto answer = ui::showMessage(parent, QStringLiteral("Is it Stat/Holiday?"), QStringLiteral("Confirmation"),
                                        ui::Icon::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return false;
    // Once on the line, on top of the amount as priced (tank readings and cost-plus included).
    const double price = requireNumber(grid.TextMatrix(row, UnitPriceColumn), UnitPriceNotANumber);
    // The surcharge is taken on one unit whatever the quantity: 3 at 200 with a rate of 15 goes
    // from 600 to 630. The cell must already hold the priced amount, since this adds to it.
    grid.setTextMatrix(row, AmountColumn,
                       core::PlainNumber(cellNumber(grid.TextMatrix(row, AmountColumn))
                                         + price * session().HospitalInfo.CashStatRate / 100));
    return true;
}

void MoneyColumns::enterDoctorsMeal(int row)
{
    controls::FlexGrid &grid = m_entry.grid();
    frmMeals meals(&m_screen);
    const QString amount = grid.TextMatrix(row, MealAmountColumn);
    // The dialog opens with the line's own meal, so entering the quantity again shows the earlier
    // amount and remarks for editing.
    meals.setEntry({amount.isEmpty() ? 0 : cellNumber(amount), grid.TextMatrix(row, DescriptionColumn),
                    grid.TextMatrix(row, MealRemarksColumn)});
    ui::execModal(meals);
    // The result goes to the screen first and is copied to the line from there, so the screen
    // holds the meal entered last. The line's amount is not changed here; addDoctorsMeal() takes
    // care of that.
    m_screen.setMealAmount(meals.result().Amount);
    m_screen.setMealRemarks(meals.result().Remarks);
    grid.setTextMatrix(row, MealAmountColumn, core::PlainNumber(m_screen.MealAmount()));
    grid.setTextMatrix(row, MealRemarksColumn, m_screen.MealRemarks());
}

void MoneyColumns::addDoctorsMeal(int row)
{
    // Callers in this class have just rewritten the amount from its base when they come here; keep
    // that order, so the meal is not worked into an amount that already has it.
    AddDoctorsMealToAmount(m_entry.grid(), row, m_screen.MealDoctorsEnabled());
}

void MoneyColumns::ApplyInstrumentHandlingFee(int row)
{
    // The qualifier is needed: inside the class the plain name finds this one-argument member and
    // hides the free function.
    charges::ApplyInstrumentHandlingFee(m_entry.grid(), row);
}

EntryResult MoneyColumns::unitPrice(int row, const QString &typed)
{
    controls::FlexGrid &grid = m_entry.grid();
    const core::Session &s = session();
    const QString department = grid.TextMatrix(row, DeptCodeColumn).trimmed();
    bool stay = false;
    // A price typed on an "OX" line is not applied in this block, as its amount was settled when
    // the quantity was entered.
    if (department != u"OX") {
        const double quantity = cellNumber(grid.TextMatrix(row, QuantityColumn));
        // Thousands separators are dropped before the number is read, so "1,250.50" counts as
        // 1250.5.
        const double typedNumber = cellNumber(QString(typed).remove(u','));
        const auto price = [&](double value) {
            grid.setTextMatrix(row, UnitPriceColumn, core::PlainNumber(value));
            grid.setTextMatrix(row, AmountColumn, core::PlainNumber(value * quantity));
        };
        if (s.HospitalInfo.IsAllowZeroAmountForORProcedures
            && core::IsORProcedureItem(grid.TextMatrix(row, ItemCodeColumn).trimmed())) {
            // These procedures accept a price of 0 and, being tested first, skip the base price
            // floor altogether.
            if (typedNumber < 0)
                throw LineRefused(UnitPriceBelowZero);
            price(typedNumber);
        } else if (s.HospitalInfo.isAllowLowerUnitPrice) {
            // With isAllowLowerUnitPrice set, the base price is the floor. For a base of 100 and a
            // quantity of 2, a typed 90 puts back 100 and an amount of 200 and stays on the cell;
            // 100 itself is accepted.
            const QString baseText = grid.TextMatrix(row, BasePriceColumn);
            // A line priced without a base price (a doctor's rate) has no floor.
            const double base = baseText.trimmed().isEmpty() ? 0 : requireNumber(baseText, UnitPriceNotANumber);
            if (base > typedNumber) {
                ui::showMessage(&m_screen, QStringLiteral("Unit Price should be >= ") + baseText, QString(),
                                ui::Icon::NoIcon);
                grid.setTextMatrix(row, UnitPriceColumn, baseText);
                grid.setTextMatrix(row, AmountColumn, core::PlainNumber(base * quantity));
                // ApproveUnitPriceChange() compares the editor with the base price afterwards.
                // With the base price back in the editor it finds no difference, and no supervisor
                // is asked about a price already refused.
                grid.editor()->setText(baseText);
                stay = true;
            } else {
                price(typedNumber);
            }
        } else {
            price(typedNumber);
        }
        addDoctorsMeal(row);
    }
    if (ApproveUnitPriceChange(row))
        stay = true;
    // Runs after the approval, which may rewrite the amount from price and quantity and would wipe
    // out a fee applied earlier.
    ApplyInstrumentHandlingFee(row);
    return stay ? EntryResult::Stay : EntryResult::Accept;
}

bool MoneyColumns::ApproveUnitPriceChange(int row)
{
    controls::FlexGrid &grid = m_entry.grid();
    const QString department = grid.TextMatrix(row, DeptCodeColumn).trimmed();
    // No approval is asked while the setting is off, on a line whose amount may not be edited,
    // without a department or for "MD", or once IsPSIOxygenColumn holds any text.
    if (!session().SystemSettings.SupervisorEditAmountPostCharge() || !m_entry.IsAllowEditAmount(row)
        || department == u"MD" || department.isEmpty() || !grid.TextMatrix(row, IsPSIOxygenColumn).trimmed().isEmpty())
        return false;
    QLineEdit &editor = *grid.editor();
    const QString baseText = grid.TextMatrix(row, BasePriceColumn);
    const double typedNumber = cellNumber(editor.text());
    if (typedNumber == cellNumber(baseText))
        return false;

    core::frmSupervisorAccessCode supervisor(&m_screen);
    ui::execModal(supervisor);
    // The dialog hands its answer over through the session; an empty ID means no approval was
    // given.
    const QString approvedBy = core::session().SupervisorID.trimmed();
    // The approval lives on in the line; left standing it would mark the next order save's lines too.
    core::session().SupervisorID.clear();
    bool stay = false;
    if (!approvedBy.isEmpty()) {
        // The approver's ID fills the column tested at the top, so an approved line is not put to
        // a supervisor again.
        grid.setTextMatrix(row, IsPSIOxygenColumn, approvedBy);
        grid.setTextMatrix(row, UnitPriceColumn, core::PlainNumber(typedNumber));
    } else {
        grid.setTextMatrix(row, UnitPriceColumn, baseText);
        editor.setText(baseText);
        stay = true;
    }
    // Reads the editor, which by now holds either the approved price or the base price. For a base
    // of 100, a typed 80 and a quantity of 2, the amount is 160 when approved and 200 when not.
    grid.setTextMatrix(row, AmountColumn,
                       core::PlainNumber(cellNumber(editor.text()) * cellNumber(grid.TextMatrix(row, QuantityColumn))));
    addDoctorsMeal(row);
    return stay;
}

EntryResult MoneyColumns::amount(int row, const QString &typed)
{
    controls::FlexGrid &grid = m_entry.grid();
    if (grid.TextMatrix(row, DeptCodeColumn).trimmed() == u"OX")
        return EntryResult::Accept;
    const bool tqb = core::ClientCodes::IsClient(core::ClientCodes::TQB);
    const double typedNumber = cellNumber(typed);
    const double quantity = cellNumber(grid.TextMatrix(row, QuantityColumn));
    const double price = cellNumber(grid.TextMatrix(row, UnitPriceColumn));
    // Stops a division by zero by refusing the line when it has no quantity.
    const auto perUnit = [&](double total) {
        if (quantity == 0)
            throw LineRefused(QuantityNotAboveZero);
        return total / quantity;
    };

    if (session().HospitalInfo.IsAllowZeroAmountForORProcedures
        && core::IsORProcedureItem(grid.TextMatrix(row, ItemCodeColumn).trimmed())) {
        if (typedNumber < 0)
            throw LineRefused(AmountBelowZero);
        // Worked out before the cells are written, so a missing quantity leaves the line as it
        // was. An amount of 300 for a quantity of 4 gives a unit price of 75.
        const double unit = perUnit(typedNumber);
        grid.setTextMatrix(row, AmountColumn, core::PlainNumber(typedNumber));
        grid.setTextMatrix(row, UnitPriceColumn, core::PlainNumber(unit));
        addDoctorsMeal(row);
        return EntryResult::Accept;
    }

    QString refusal;
    if (!tqb && typedNumber <= 0) {
        refusal = QStringLiteral("Amount should be greater than zero(0).");
    } else {
        // With a unit price already on the line, an amount above the product stands and the price
        // stays: 2 at 100 may be charged 250, but 150 is refused. For the TQB client an amount of
        // 0 may also stand.
        if (MeetsAmountFloor(typedNumber, quantity, price, tqb)) {
            // Called only for its throw: a line without price or quantity is refused here, before
            // the amount is written. The result is not used.
            if (price == 0)
                perUnit(0);
            grid.setTextMatrix(row, AmountColumn, core::PlainNumber(typedNumber));
            addDoctorsMeal(row);
            if (grid.TextMatrix(row, UnitPriceColumn).isEmpty())
                grid.setTextMatrix(row, UnitPriceColumn, QStringLiteral("0"));
            // The amount is read back from the cell after addDoctorsMeal(), so the unit price is
            // derived from the amount as it then stands, not from the typed figure.
            if (price == 0)
                grid.setTextMatrix(row, UnitPriceColumn,
                                   core::PlainNumber(perUnit(cellNumber(grid.TextMatrix(row, AmountColumn)))));
            return EntryResult::Accept;
        }
        refusal = QStringLiteral("Total Amount should be greater than or equal to QTY * Unit Price.");
    }
    ui::showMessage(&m_screen, refusal, Notification, ui::Icon::Information);
    // A refused amount falls back to quantity times price in both editor and cell, and the meal is
    // then worked in again because the cell was overwritten.
    const QString product = core::PlainNumber(quantity * price);
    grid.editor()->setText(product);
    grid.setTextMatrix(row, AmountColumn, product);
    addDoctorsMeal(row);
    return EntryResult::Refuse;
}

} // namespace charges
