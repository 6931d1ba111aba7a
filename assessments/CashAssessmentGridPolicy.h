#pragma once

#include "AssessmentGridPolicy.h"

namespace assessments {

// The cash assessment's rules for its entry grid: 15 columns, the prompts that begin with "Enter", the
// unit price open on "MD" lines, on "OR" lines while EditORAmount is on and on every line while the
// hospital allows editing amounts; a line complete by its four cells and, while amounts show, an amount
// above 0 (an operating-room procedure's without it when the hospital allows a zero amount); at most
// AssessmentMaxItems lines.
class CashAssessmentGridPolicy : public AssessmentGridPolicy
{
public:
    int columnCount() const override;
    QString prompt(int col) const override;
    bool isNumericColumn(int col) const override;
    bool refillLockedColumns(charges::ChargeEntryGrid &entry, int row) const override;
    bool opensUnitPrice(const charges::ChargeEntryGrid &entry, int row) const override;
    bool isRowComplete(const charges::ChargeEntryGrid &entry, int row) const override;
    bool endsLine(const charges::ChargeEntryGrid &entry, int row, int col) const override;
};

// The cash assessment's grid has the first 15 columns of a charge line.
constexpr int CashAssessmentColumnCount = 15;

} // namespace assessments
