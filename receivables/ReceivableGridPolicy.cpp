/*
 * Decides how the receivable screen's entry grid behaves: which cells open, what they prompt,
 * which keys move and where a line ends. It keeps no state of its own; the answers come from the
 * screen, the entry grid and the hospital's settings, read afresh at each call. Whether amounts
 * are shown and may be edited matters most, since it moves the end of a line between quantity and
 * amount.
 */
#include "ReceivableGridPolicy.h"

#include "ChargeEntryGrid.h"
#include "Session.h"
#include "frmRecievable.h"

namespace receivables {

using namespace charges;

ReceivableGridPolicy::ReceivableGridPolicy(const frmRecievable &screen)
    : m_screen(screen)
{
}

QString ReceivableGridPolicy::prompt(int col) const
{
    switch (col) {
    case DeptCodeColumn: return QStringLiteral("Type the Department Code.(See Department Codes for the list)");
    case ItemCodeColumn: return QStringLiteral("Type the Service Code or First letters of Service Name then Press the <Enter> Key.");
    case QuantityColumn: return QStringLiteral("Type quantity to charge.");
    case AmountColumn: return QStringLiteral("Type the total amount to charge.");
    default: return {};
    }
}

int ReceivableGridPolicy::maxLength(int col) const
{
    // Calls EntryGridPolicy by name, past the direct base class PostChargesGridPolicy, whose own
    // limits would otherwise apply.
    return EntryGridPolicy::maxLength(col);
}

bool ReceivableGridPolicy::isNumericColumn(int col) const
{
    return col == QuantityColumn || col == AmountColumn;
}

bool ReceivableGridPolicy::opensEditor(const ChargeEntryGrid &) const
{
    return m_screen.hasPatient() && !m_screen.isEntryRefused();
}

bool ReceivableGridPolicy::refillLockedColumns(ChargeEntryGrid &entry, int row) const
{
    if (!PostChargesGridPolicy::refillLockedColumns(entry, row))
        return false;
    // The line's last entry column is then the amount, so it must take the editor.
    const core::HospitalInfoRecord &hospital = core::session().HospitalInfo;
    // Has to follow the base class's refill, which would otherwise set the locks anew over this
    // one.
    if (hospital.IsShowAmount && hospital.IsAllowEditAmount)
        entry.LockedColumns[2] = 0;
    return true;
}

bool ReceivableGridPolicy::allowsEditAmount(const ChargeEntryGrid &, int) const
{
    return core::session().HospitalInfo.IsAllowEditAmount;
}

bool ReceivableGridPolicy::isRowComplete(const ChargeEntryGrid &entry, int row) const
{
    return chargeLineComplete(entry, row, false);
}

bool ReceivableGridPolicy::endsLine(const ChargeEntryGrid &entry, int, int col) const
{
    const core::HospitalInfoRecord &hospital = core::session().HospitalInfo;
    // With amounts hidden or not editable, the quantity is last, and leaving it ends the line at
    // once. From an earlier column the line goes on as long as one column up to and including the
    // last is unlocked.
    const int last = hospital.IsShowAmount && hospital.IsAllowEditAmount ? AmountColumn : QuantityColumn;
    if (col >= last)
        return true;
    // The columns past the amount are the line's hidden data: a line whose remaining entry columns are
    // all passed over ends here rather than keep the editor on its cell.
    for (int next = col + 1; next <= last; ++next)
        if (!entry.IsLockedColumn(next))
            return false;
    return true;
}

QList<int> ReceivableGridPolicy::editorColumns() const
{
    // Adds the amount to the general editor columns, again taken from EntryGridPolicy directly.
    return EntryGridPolicy::editorColumns() << AmountColumn;
}

bool ReceivableGridPolicy::isMoveKey(int key) const
{
    return key == Qt::Key_Home || key == Qt::Key_End || EntryGridPolicy::isMoveKey(key);
}

int ReceivableGridPolicy::endKeyBound(const ChargeEntryGrid &) const
{
    return AmountColumn;
}

QString ReceivableGridPolicy::unlistedDepartmentText() const
{
    return QStringLiteral("Department code does not exist.");
}

} // namespace receivables
