#include "EntryGridPolicy.h"

namespace charges {

void EntryGridPolicy::setOwnColumnWidths(ChargeEntryGrid &) const
{
}

} // namespace charges
