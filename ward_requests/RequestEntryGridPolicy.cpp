/*
 * Supplies the column and line rules that the charge-entry engine asks for on a ward request grid,
 * and the helpers that prepare the grid and handle Enter in its columns. Screens may place the
 * last columns differently, so the code asks statColumn() and unitPriceColumn() rather than using
 * the enum's values. The rules keep no state of their own: what they know of a line they read from
 * the grid's cells. A quantity is therefore stored in its cell first and the line priced from
 * there.
 */
#include "RequestEntryGridPolicy.h"

#include "FlexGrid.h"
#include "ChargeLine.h"
#include "HospitalConfiguration.h"
#include "MessageBox.h"
#include "NumberText.h"
#include "PriceAdjustments.h"
#include "modGlobals.h"

#include <QLineEdit>

#include <QLabel>
#include <algorithm>

namespace ward_requests {

int RequestEntryGridPolicy::maxLength(int col) const
{
    switch (col) {
    case CodeColumn: return 5;
    case ItemDescriptionColumn: return 35;
    case DosageColumn: return 8;
    case RequestQuantityColumn:
    case RequestAmountColumn: return 3;
    case RemarksColumn: return 30;
    default: return 0;
    }
}

bool RequestEntryGridPolicy::isNumericColumn(int col) const
{
    return col == RequestQuantityColumn || col == RequestAmountColumn;
}

// STAT must stay the last column, because its index gives the count: STAT at 9 makes ten columns,
// at 8 nine.
int RequestEntryGridPolicy::columnCount() const
{
    return statColumn() + 1;
}

QString RequestEntryGridPolicy::prompt(int) const
{
    // The prompts follow the editor's text, not its moves.
    return {};
}

bool RequestEntryGridPolicy::refillLockedColumns(charges::ChargeEntryGrid &, int) const
{
    return true;
}

bool RequestEntryGridPolicy::opensUnitPrice(const charges::ChargeEntryGrid &, int) const
{
    return false;
}

bool RequestEntryGridPolicy::allowsEditAmount(const charges::ChargeEntryGrid &, int) const
{
    return false;
}

// Only empty text fails; a cell holding a space counts as filled. The description is not tested.
bool RequestEntryGridPolicy::isRowComplete(const charges::ChargeEntryGrid &entry, int row) const
{
    const controls::FlexGrid &grid = entry.grid();
    for (int col : {RequestAmountColumn, RequestQuantityColumn, DosageColumn, CodeColumn})
        if (grid.TextMatrix(row, col).isEmpty())
            return false;
    return true;
}

bool RequestEntryGridPolicy::endsLine(const charges::ChargeEntryGrid &, int, int col) const
{
    return col == (ForceStatOrder ? RemarksColumn : statColumn());
}

bool RequestEntryGridPolicy::isDoctorDepartment(const QString &) const
{
    return false;
}

QList<int> RequestEntryGridPolicy::editorColumns() const
{
    return {CodeColumn, ItemDescriptionColumn, DosageColumn, RequestQuantityColumn, RequestAmountColumn, RemarksColumn, statColumn()};
}

// The comparison is exact, so an empty Code locks the line too.
bool RequestEntryGridPolicy::locksLine(const charges::ChargeEntryGrid &entry, int row) const
{
    return entry.grid().TextMatrix(row, CodeColumn) != u"00";
}

bool RequestEntryGridPolicy::opensOnLine(const charges::ChargeEntryGrid &entry, int row, int col) const
{
    // The rest of a line is typed once an item stands on it.
    return !(entry.grid().TextMatrix(row, ItemDescriptionColumn).isEmpty() && col > CodeColumn);
}

// Slot 5 is overwritten whatever lockedColumns() put there. While STAT is not forced, it takes the
// unit price column.
void RequestEntryGridPolicy::atMoveKey(charges::ChargeEntryGrid &entry) const
{
    entry.LockedColumns[5] = ForceStatOrder ? statColumn() : unitPriceColumn();
}

// The lock table and the settings must be in place before InitEntryGrid runs. The prompt is
// written last, so its text is what the label holds on return.
void InitRequestGrid(charges::ChargeEntryGrid &entry, const RequestEntryGridPolicy &policy, QLabel &prompt)
{
    entry.LockedColumns = policy.lockedColumns();
    core::LoadHospitalSettings();
    entry.InitEntryGrid();
    prompt.setText(policy.loadPrompt());
}

// Row 0 is left out of the search. A blank code matches another line whose Code is still blank.
bool IsCodeOnOtherRow(const charges::ChargeEntryGrid &entry, const QString &code)
{
    const controls::FlexGrid &grid = entry.grid();
    for (int row = 1; row < grid.Rows(); ++row)
        if (row != grid.Row() && grid.TextMatrix(row, CodeColumn).trimmed() == code.trimmed())
            return true;
    return false;
}

// The first test that fails gives the message, and stock() is called only for text that passed the
// others. With 5 on hand, 5 is accepted and 8 refused.
charges::EntryResult EnterRequestQuantity(QWidget *parent, charges::ChargeEntryGrid &entry, int row, const QString &typed,
                                          const std::function<std::optional<double>()> &stock)
{
    controls::FlexGrid &grid = entry.grid();
    const double quantity = charges::cellNumber(typed);
    QString refusal;
    if (quantity <= 0) {
        refusal = QStringLiteral("Quantity should be greater than zero(0).");
    } else if (!core::IsValidQuantity(typed)) {
        refusal = QStringLiteral("You are only allowed to enter whole number for quantity.");
    } else if (!charges::strictNumber(typed)) {
        // Decimals allowed, but "1/2" or "1..2" is still no quantity.
        refusal = charges::QuantityNotANumber;
    } else if (const std::optional<double> onHand = stock(); onHand && quantity > *onHand) {
        refusal = QStringLiteral("Stock is not enough for the quantity entered. Remaining stock is: ") + core::PlainNumber(*onHand);
        // Only this refusal blanks the cell, so no earlier quantity stays behind and the line
        // counts as incomplete.
        grid.setTextMatrix(row, RequestQuantityColumn, QString());
    }
    if (!refusal.isEmpty()) {
        ui::showMessage(parent, refusal, QStringLiteral("Notification"), ui::Icon::Information);
        grid.editor()->clear();
        return charges::EntryResult::Stay;
    }
    // The cell is written before pricing, which reads the quantity back from it.
    grid.setTextMatrix(row, RequestQuantityColumn, typed);
    PriceRequestLine(entry, row);
    return charges::EntryResult::Accept;
}

// A quantity of 3 at a unit price of 12.5 gives an Amount of 37.5.
void PriceRequestLine(charges::ChargeEntryGrid &entry, int row)
{
    controls::FlexGrid &grid = entry.grid();
    const double unitPrice = charges::cellNumber(grid.TextMatrix(row, requestPolicy(entry).unitPriceColumn()));
    grid.setTextMatrix(row, RequestAmountColumn,
                       core::PlainNumber(charges::cellNumber(grid.TextMatrix(row, RequestQuantityColumn)) * unitPrice));
}

// A grid that runs on another kind of policy makes this cast throw std::bad_cast.
const RequestEntryGridPolicy &requestPolicy(const charges::ChargeEntryGrid &entry)
{
    return dynamic_cast<const RequestEntryGridPolicy &>(entry.policy());
}

void StoreTypedText(charges::ChargeEntryGrid &entry, std::initializer_list<int> cols)
{
    // The handler copies the column number, since the loop variable is gone by the time Enter is
    // pressed.
    for (int col : cols)
        entry.setColumnEntry(col, [&entry, col](int row, const QString &typed) {
            entry.grid().setTextMatrix(row, col, typed);
            return charges::EntryResult::Accept;
        });
}

void PassOver(charges::ChargeEntryGrid &entry, std::initializer_list<int> cols)
{
    for (int col : cols)
        entry.setColumnEntry(col, [](int, const QString &) { return charges::EntryResult::Accept; });
}

} // namespace ward_requests
