/*
 * Answers the questions the entry grid asks while charges are typed: which columns are closed on a
 * line, which column is the last to type in, and when a line is complete. Nearly all the answers
 * depend on hospital settings read from the session at the moment of the call, so the policy keeps
 * no state of its own. The unit price rules are shared: the locks and the end of the line both
 * build on opensUnitPrice and allowsEditAmount, so a change to either moves both.
 */
#include "PostChargesGridPolicy.h"

#include "ChargeEntryGrid.h"
#include "ChargeLookups.h"
#include "ClientCodes.h"
#include "ExamRequestRules.h"
#include "FlexGrid.h"
#include "Session.h"

namespace charges {

namespace {

// The bars separate the columns. The untitled stretch between Amount and Dosage ID holds its place
// in the count, so a bar added or dropped there moves the last heading to another column.
const QString FormatString = QStringLiteral(
    "<# |<Dept.Code|<Item Code|< Item   Description    |<Quantity |<Unit Price|<Amount ||||||||||||<Dosage ID");

const core::clsSettings &settings()
{
    return core::session().SystemSettings;
}

} // namespace

bool unitPriceOpenByDepartment(const ChargeEntryGrid &entry, int row)
{
    const QString department = entry.grid().TextMatrix(row, DeptCodeColumn).trimmed();
    return department == u"MD" || (department == u"OR" && settings().EditORAmount());
}

QString enterPrompt(int col)
{
    switch (col) {
    case DeptCodeColumn: return QStringLiteral("Enter Department Code.");
    case ItemCodeColumn: return QStringLiteral("Enter the Service Code or First letters of Service Name then Press the <Enter> Key");
    case QuantityColumn: return QStringLiteral("Enter quantity to charge.");
    case UnitPriceColumn: return QStringLiteral("Enter unit price.");
    case AmountColumn: return QStringLiteral("Enter total amount to charge.");
    default: return {};
    }
}

QString PostChargesGridPolicy::formatString() const
{
    return FormatString;
}

int PostChargesGridPolicy::columnCount() const
{
    return ChargeColumnCount;
}

void PostChargesGridPolicy::setOwnColumnWidths(ChargeEntryGrid &entry) const
{
    if (!settings().ShowDosagePostMedicines())
        return;
    controls::FlexGrid &grid = entry.grid();
    grid.setColWidth(DosageIDColumn, 1000);
    // The description gives up the width the dosage gains. The new width is worked out from the
    // present one, so a second call on the same grid would take another 1000 off.
    grid.setColWidth(DescriptionColumn, grid.ColWidth(DescriptionColumn) - 1000);
}

QString PostChargesGridPolicy::prompt(int col) const
{
    return enterPrompt(col);
}

int PostChargesGridPolicy::maxLength(int col) const
{
    // The description is never typed here; its cell takes what the look-up found.
    return col == DescriptionColumn ? 0 : EntryGridPolicy::maxLength(col);
}

bool PostChargesGridPolicy::isNumericColumn(int col) const
{
    return col == QuantityColumn || col == UnitPriceColumn;
}

bool PostChargesGridPolicy::refillLockedColumns(ChargeEntryGrid &entry, int row) const
{
    if ((settings().NoPackageItemExclude() && entry.IsPackageLine(row)) || (settings().DontMixPackages() && entry.IsPackageLine(1)))
        return false;
    const controls::FlexGrid &grid = entry.grid();
    entry.LockedColumns[1] = DescriptionColumn;
    entry.LockedColumns[2] = AmountColumn;
    if (opensUnitPrice(entry, row))
        entry.LockedColumns[3] = 0;
    else
        entry.LockedColumns[3] = allowsEditAmount(entry, row) ? 0 : UnitPriceColumn;
    // Runs last because it overrules the choice above in both directions: an MD line with a
    // fixed-rate exam is closed, and a line without one is opened even where the amount may not be
    // edited.
    if (settings().UseBuildFixRate())
        entry.LockedColumns[3] =
            core::CheckExamFixedRate(grid.TextMatrix(row, DeptCodeColumn), grid.TextMatrix(row, ItemCodeColumn)) ? UnitPriceColumn : 0;
    return true;
}

bool PostChargesGridPolicy::opensUnitPrice(const ChargeEntryGrid &entry, int row) const
{
    return unitPriceOpenByDepartment(entry, row);
}

bool PostChargesGridPolicy::allowsEditAmount(const ChargeEntryGrid &entry, int row) const
{
    const controls::FlexGrid &grid = entry.grid();
    // For this client the hospital's switch is not read at all; the one item alone decides.
    if (core::ClientCodes::IsClient(core::ClientCodes::FUB))
        return grid.TextMatrix(row, ItemCodeColumn).trimmed() == u"93673" && grid.TextMatrix(row, DeptCodeColumn).trimmed() == u"UC";
    return core::session().HospitalInfo.IsAllowEditAmount;
}

bool PostChargesGridPolicy::isRowComplete(const ChargeEntryGrid &entry, int row) const
{
    return chargeLineComplete(entry, row, core::ClientCodes::IsClient(core::ClientCodes::TQB));
}

bool chargeLineComplete(const ChargeEntryGrid &entry, int row, bool zeroAmountCompletes)
{
    const ChargeLine l = entry.line(row);
    if (l.DeptCode.isEmpty() || l.ItemCode.isEmpty() || l.Quantity.isEmpty() || l.UnitPrice.isEmpty())
        return false;
    const core::Session &s = core::session();
    // With amounts hidden the user could not see or mend a missing one, so the four cells above
    // are enough.
    if (!s.HospitalInfo.IsShowAmount)
        return true;
    const double amount = cellNumber(l.Amount);
    if (!l.Amount.isEmpty() && (amount > 0 || (!l.PackageID.isEmpty() && settings().SaveZeroAmtSubItem())))
        return true;
    // An empty amount is not a zero: "0" can pass here, while an empty cell is left to the
    // operating-room rule below.
    if (zeroAmountCompletes && !l.Amount.isEmpty() && amount == 0)
        return true;
    return s.HospitalInfo.IsAllowZeroAmountForORProcedures && core::IsORProcedureItem(l.ItemCode.trimmed());
}

bool PostChargesGridPolicy::endsLine(const ChargeEntryGrid &entry, int row, int col) const
{
    const controls::FlexGrid &grid = entry.grid();
    if (!core::session().HospitalInfo.IsShowAmount)
        return col == QuantityColumn;
    // A fixed rate leaves no price to type, so the quantity ends the line; without one the answer
    // is false and entry goes on to the unit price.
    if (settings().UseBuildFixRate() && col == QuantityColumn)
        return core::CheckExamFixedRate(grid.TextMatrix(row, DeptCodeColumn), grid.TextMatrix(row, ItemCodeColumn));
    if (allowsEditAmount(entry, row))
        return col == UnitPriceColumn;
    // An OR line has an open unit price while EditORAmount is on, yet with a price of "1500" the
    // quantity already ends it. With the exact text "0" entry goes on to the unit price. An MD
    // line ends at the unit price in either case.
    const bool orEditable = grid.TextMatrix(row, DeptCodeColumn).trimmed() == u"OR" && settings().EditORAmount();
    return col == UnitPriceColumn
           || (col == QuantityColumn
               && (!opensUnitPrice(entry, row) || (orEditable && grid.TextMatrix(row, UnitPriceColumn) != u"0")));
}

// The code is compared as passed, so the caller trims it.
bool PostChargesGridPolicy::isDoctorDepartment(const QString &department) const
{
    return department == u"OB" || department == u"SU" || department == u"AN" || department == u"MD";
}

} // namespace charges
