#include "ChargeItemEntries.h"

#include "ChargeEntryGrid.h"
#include "DoctorFeeEntry.h"
#include "ServiceEntry.h"
#include "frmCharge.h"

namespace charges {

void installItemEntries(frmCharge &screen)
{
    auto *services = new ServiceEntry(screen);
    auto *doctors = new DoctorFeeEntry(screen);
    ChargeEntryGrid &entry = screen.entryGrid();
    entry.setServiceItemEntry([services](int row, const QString &typed) { return services->EnterServiceItem(row, typed); });
    entry.setDoctorFeeEntry([doctors](int row, const QString &typed) { return doctors->EnterDoctorFee(row, typed); });
    entry.setZeroUnitPriceCheck([services](int row) { return services->CheckZeroUnitPrice(row); });
}

} // namespace charges
