#include "EntryGridPolicy.h"

#include "ChargeLine.h"

namespace charges {

void EntryGridPolicy::setOwnColumnWidths(ChargeEntryGrid &) const
{
}

int EntryGridPolicy::maxLength(int col) const
{
    switch (col) {
    case DeptCodeColumn: return 3;
    case ItemCodeColumn: return 8;
    case DescriptionColumn: return 35;
    default: return 0;
    }
}

} // namespace charges
