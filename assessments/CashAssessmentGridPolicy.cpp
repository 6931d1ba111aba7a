#include "CashAssessmentGridPolicy.h"

#include "ChargeEntryGrid.h"
#include "ChargeLookups.h"
#include "FlexGrid.h"
#include "PostChargesGridPolicy.h"
#include "Session.h"

namespace assessments {

using namespace charges;

QString CashAssessmentGridPolicy::formatString() const
{
    return QStringLiteral("<# |<Dept.Code|<Item Code|< Item   Description    |<Quantity |<Unit Price|<Amount ");
}

int CashAssessmentGridPolicy::columnCount() const
{
    return CashAssessmentColumnCount;
}

QString CashAssessmentGridPolicy::prompt(int col) const
{
    return enterPrompt(col);
}

bool CashAssessmentGridPolicy::isNumericColumn(int col) const
{
    return col == QuantityColumn || col == UnitPriceColumn;
}

bool CashAssessmentGridPolicy::refillLockedColumns(ChargeEntryGrid &entry, int row) const
{
    entry.LockedColumns[1] = DescriptionColumn;
    entry.LockedColumns[2] = AmountColumn;
    entry.LockedColumns[3] = opensUnitPrice(entry, row) || allowsEditAmount(entry, row) ? 0 : UnitPriceColumn;
    return true;
}

bool CashAssessmentGridPolicy::opensUnitPrice(const ChargeEntryGrid &entry, int row) const
{
    return unitPriceOpenByDepartment(entry, row);
}

bool CashAssessmentGridPolicy::allowsEditAmount(const ChargeEntryGrid &, int) const
{
    return core::session().HospitalInfo.IsAllowEditAmount;
}

bool CashAssessmentGridPolicy::isRowComplete(const ChargeEntryGrid &entry, int row) const
{
    const controls::FlexGrid &grid = entry.grid();
    for (int col : {DeptCodeColumn, ItemCodeColumn, QuantityColumn, UnitPriceColumn})
        if (grid.TextMatrix(row, col).isEmpty())
            return false;
    const core::HospitalInfoRecord &hospital = core::session().HospitalInfo;
    if (hospital.IsAllowZeroAmountForORProcedures && core::IsORProcedureItem(grid.TextMatrix(row, ItemCodeColumn).trimmed()))
        return true;
    if (!hospital.IsShowAmount)
        return true;
    const QString amount = grid.TextMatrix(row, AmountColumn);
    return !amount.isEmpty() && cellNumber(amount) > 0;
}

int CashAssessmentGridPolicy::maxLines() const
{
    return core::session().NursingSettings.AssessmentMaxItems;
}

bool CashAssessmentGridPolicy::endsLine(const ChargeEntryGrid &entry, int row, int col) const
{
    const core::HospitalInfoRecord &hospital = core::session().HospitalInfo;
    if (!hospital.IsShowAmount)
        return col == QuantityColumn;
    if (hospital.IsAllowEditAmount)
        return col == UnitPriceColumn;
    return col == UnitPriceColumn || (col == QuantityColumn && !opensUnitPrice(entry, row));
}

bool CashAssessmentGridPolicy::isDoctorDepartment(const QString &department) const
{
    return department == u"MD";
}

} // namespace assessments
