/*
 * Decides which cells of a walk-in line can be typed in, when the line is complete and where the
 * cursor may go. The accepted department calls lockFor, which stores the locked columns in the
 * entry grid, and endsLine later reads that set to tell whether an open cell is left. Hospital
 * settings are read afresh on each call.
 */
#include "WalkInAssessmentGridPolicy.h"

#include "ChargeEntryGrid.h"
#include "ClinicalAssessmentGridPolicy.h"
#include "FlexGrid.h"
#include "Session.h"

namespace assessments {

using namespace charges;

int WalkInAssessmentGridPolicy::columnCount() const
{
    return WalkInAssessmentColumnCount;
}

QString WalkInAssessmentGridPolicy::prompt(int col) const
{
    return typePrompt(col);
}

bool WalkInAssessmentGridPolicy::isNumericColumn(int col) const
{
    return col == QuantityColumn;
}

bool WalkInAssessmentGridPolicy::refillLockedColumns(ChargeEntryGrid &, int) const
{
    // The set stays as the last accepted department left it.
    return true;
}

// The set outlives the line, so it is cleared first; otherwise slot 3 of an ordinary line would
// still lock the amount on the next MD line's successor. With editable amounts only the amount
// opens, an MD line opens its price, and other lines open neither.
void WalkInAssessmentGridPolicy::lockFor(ChargeEntryGrid &entry, const QString &department)
{
    entry.LockedColumns.fill(0);
    entry.LockedColumns[1] = DescriptionColumn;
    if (core::session().HospitalInfo.IsAllowEditAmount) {
        entry.LockedColumns[2] = UnitPriceColumn;
    } else if (department == u"MD") {
        entry.LockedColumns[2] = AmountColumn;
    } else {
        entry.LockedColumns[2] = UnitPriceColumn;
        entry.LockedColumns[3] = AmountColumn;
    }
}

bool WalkInAssessmentGridPolicy::opensUnitPrice(const ChargeEntryGrid &, int) const
{
    return false;
}

bool WalkInAssessmentGridPolicy::isRowComplete(const ChargeEntryGrid &entry, int row) const
{
    return holdsLineCells(entry, row) && holdsShownAmount(entry, row);
}

// With amounts shown and editable, the quantity doesn't end the line, because the amount after it
// is still open. In the other cases the quantity is the last column.
bool WalkInAssessmentGridPolicy::endsLine(const ChargeEntryGrid &entry, int, int col) const
{
    const core::HospitalInfoRecord &hospital = core::session().HospitalInfo;
    const int last = hospital.IsShowAmount && hospital.IsAllowEditAmount ? AmountColumn : QuantityColumn;
    if (col == last)
        return true;
    // With no open column to the right (a doctor's unit price), the line ends there too.
    for (int next = col + 1; next <= AmountColumn; ++next)
        if (!entry.IsLockedColumn(next))
            return false;
    return true;
}

// Row 0 is never a target. With 5 rows, 1 to 4 are accepted and anything else gives -1.
int WalkInAssessmentGridPolicy::verticalTarget(const ChargeEntryGrid &entry, int, int, int target) const
{
    return target >= 1 && target < entry.grid().Rows() ? target : -1;
}

QList<int> WalkInAssessmentGridPolicy::editorColumns() const
{
    return {DeptCodeColumn, ItemCodeColumn, QuantityColumn, UnitPriceColumn, AmountColumn};
}

bool WalkInAssessmentGridPolicy::isMoveKey(int key) const
{
    // Left and Right move nowhere but give the box the cell's own text back.
    return EntryGridPolicy::isMoveKey(key) || key == Qt::Key_Left || key == Qt::Key_Right;
}

} // namespace assessments
