#pragma once

#include "AssessmentGridPolicy.h"

namespace assessments {

// The walk-in assessment's rules for its entry grid: 11 columns, the prompts that begin with "Type",
// the quantity the one numeric column, the columns a line opens as its department's entry last set
// them (kept from line to line), a line complete by its four cells and, while amounts show, an amount
// above 0; at most AssessmentMaxItems lines; Up and Down to any line.
class WalkInAssessmentGridPolicy : public AssessmentGridPolicy
{
public:
    int columnCount() const override;
    QString prompt(int col) const override;
    bool isNumericColumn(int col) const override;
    bool refillLockedColumns(charges::ChargeEntryGrid &entry, int row) const override;
    bool opensUnitPrice(const charges::ChargeEntryGrid &entry, int row) const override;
    bool isRowComplete(const charges::ChargeEntryGrid &entry, int row) const override;
    bool endsLine(const charges::ChargeEntryGrid &entry, int row, int col) const override;
    int verticalTarget(const charges::ChargeEntryGrid &entry, int row, int col, int target) const override;
    QList<int> editorColumns() const override;
    bool isMoveKey(int key) const override;

    // The columns the department's accepted code opens, as LockedColumns holds them.
    static void lockFor(charges::ChargeEntryGrid &entry, const QString &department);
};

constexpr int WalkInAssessmentColumnCount = 11;

} // namespace assessments
