#pragma once

#include "AssessmentGridPolicy.h"

namespace assessments {

// The clinical assessment's rules for its entry grid: 17 columns (15 the line's specimen, 16 its
// remarks), the prompts that begin with "Type", the unit price open on "MD" lines and on every line
// while the hospital allows editing amounts; a line complete by its department, item, quantity, unit
// price and amount; at most AssessmentMaxItems lines.
class ClinicalAssessmentGridPolicy : public AssessmentGridPolicy
{
public:
    int columnCount() const override;
    QString prompt(int col) const override;
    bool isNumericColumn(int col) const override;
    bool refillLockedColumns(charges::ChargeEntryGrid &entry, int row) const override;
    bool opensUnitPrice(const charges::ChargeEntryGrid &entry, int row) const override;
    bool isRowComplete(const charges::ChargeEntryGrid &entry, int row) const override;
    bool removalTakesPackageItems() const override { return false; }
    bool endsLine(const charges::ChargeEntryGrid &entry, int row, int col) const override;
};

// The prompts of the clinical and walk-in grids, which begin with "Type"; a null text for a column
// without one (the unit price among them).
QString typePrompt(int col);

constexpr int ClinicalAssessmentColumnCount = 17;
// Where the clinical line keeps its specimen code and remarks.
constexpr int SpecimenColumn = 15;
constexpr int RemarksColumn = 16;

} // namespace assessments
