/*
 * Answers the entry grid's questions that the assessment screens answer alike, reading the
 * hospital's limits and switches from the session at each call, so that reloaded settings count at
 * once. The two row checks are building blocks for a screen's own test of a complete line.
 */
#include "AssessmentGridPolicy.h"

#include "ChargeEntryGrid.h"
#include "FlexGrid.h"
#include "Session.h"

namespace assessments {

using namespace charges;

QString AssessmentGridPolicy::formatString() const
{
    return QStringLiteral("<# |<Dept.Code|<Item Code|< Item   Description    |<Quantity |<Unit Price|<Amount ");
}

bool AssessmentGridPolicy::allowsEditAmount(const ChargeEntryGrid &, int) const
{
    return core::session().HospitalInfo.IsAllowEditAmount;
}

int AssessmentGridPolicy::maxLines() const
{
    return core::session().NursingSettings.AssessmentMaxItems;
}

bool AssessmentGridPolicy::isDoctorDepartment(const QString &department) const
{
    return department == u"MD";
}

// The description and the amount are not looked at. Cells are not trimmed, so one holding only a
// space counts as filled.
bool AssessmentGridPolicy::holdsLineCells(const ChargeEntryGrid &entry, int row)
{
    const controls::FlexGrid &grid = entry.grid();
    for (int col : {DeptCodeColumn, ItemCodeColumn, QuantityColumn, UnitPriceColumn})
        if (grid.TextMatrix(row, col).isEmpty())
            return false;
    return true;
}

bool AssessmentGridPolicy::holdsShownAmount(const ChargeEntryGrid &entry, int row)
{
    // With amounts hidden the user could not see or correct a missing one, so the line passes
    // without it.
    if (!core::session().HospitalInfo.IsShowAmount)
        return true;
    const QString amount = entry.grid().TextMatrix(row, AmountColumn);
    return !amount.isEmpty() && cellNumber(amount) > 0;
}

} // namespace assessments
