#pragma once

#include "EntryGridPolicy.h"

namespace charges {

// The Post Charges screen's rules for its entry grid: 22 columns with the dosage, the prompts that begin
// with "Enter", the unit price opened by department, by the hospital's edit-amount switch (for client
// FUB by its one line) or closed by a fixed-rate exam, package lines kept closed while packages may not
// be excluded or mixed, and a line complete by its amount, a package's zero or an operating-room
// procedure's.
class PostChargesGridPolicy : public EntryGridPolicy
{
public:
    QString formatString() const override;
    int columnCount() const override;
    void setOwnColumnWidths(ChargeEntryGrid &entry) const override;
    QString prompt(int col) const override;
    int maxLength(int col) const override;
    bool isNumericColumn(int col) const override;
    bool refillLockedColumns(ChargeEntryGrid &entry, int row) const override;
    bool opensUnitPrice(const ChargeEntryGrid &entry, int row) const override;
    bool allowsEditAmount(const ChargeEntryGrid &entry, int row) const override;
    bool isRowComplete(const ChargeEntryGrid &entry, int row) const override;
    bool endsLine(const ChargeEntryGrid &entry, int row, int col) const override;
    bool isDoctorDepartment(const QString &department) const override;
};

// The unit price of the line is typed for its department: "MD", or "OR" while EditORAmount is on.
bool unitPriceOpenByDepartment(const ChargeEntryGrid &entry, int row);
// The line has its department, item, quantity and unit price and, while amounts show, an amount above 0,
// a package item's zero while SaveZeroAmtSubItem is on, any zero when `zeroAmountCompletes`, or none for
// an operating-room procedure while the hospital allows that.
bool chargeLineComplete(const ChargeEntryGrid &entry, int row, bool zeroAmountCompletes);
// The cell's text as the prompt table of the screens whose prompts begin with "Enter" gives it for
// the column; a null text for a column without one.
QString enterPrompt(int col);

} // namespace charges
