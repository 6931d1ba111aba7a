/*
 * Connects the item and money entry objects to a screen's entry grid through small forwarding
 * handlers. The item branches can be installed alone; the money columns need the stock branch
 * those return.
 */
#include "ChargeItemEntries.h"

#include "ChargeEntryGrid.h"
#include "DoctorFeeEntry.h"
#include "MoneyColumns.h"
#include "ServiceEntry.h"
#include "StockEntry.h"
#include "frmCharge.h"

namespace charges {

StockEntry &installItemBranches(ChargeEntryScreen &screen)
{
    // The handlers below hold plain pointers, so these objects must live as long as the grid can
    // call them.
    auto *services = new ServiceEntry(screen);
    auto *doctors = new DoctorFeeEntry(screen);
    auto *stock = new StockEntry(screen);
    ChargeEntryGrid &entry = screen.entryGrid();
    entry.setServiceItemEntry([services](int row, const QString &typed) { return services->EnterServiceItem(row, typed); });
    entry.setDoctorFeeEntry([doctors](int row, const QString &typed) { return doctors->EnterDoctorFee(row, typed); });
    entry.setStockItemEntry([stock](int row, const QString &typed) { return stock->EnterStockItem(row, typed); });
    // The service object also supplies the check that follows an accepted medicine or doctor's fee
    // entry.
    entry.setZeroUnitPriceCheck([services](int row) { return services->CheckZeroUnitPrice(row); });
    return *stock;
}

void installItemEntries(frmCharge &screen)
{
    // Installed first, because MoneyColumns is built on the stock entry returned here.
    StockEntry &stock = installItemBranches(screen);
    auto *money = new MoneyColumns(screen, stock);
    ChargeEntryGrid &entry = screen.entryGrid();
    entry.setMoneyColumnEntry(QuantityColumn, [money](int row, const QString &typed) { return money->EnterQuantity(row, typed); });
    entry.setMoneyColumnEntry(UnitPriceColumn, [money](int row, const QString &typed) { return money->EnterUnitPrice(row, typed); });
    entry.setMoneyColumnEntry(AmountColumn, [money](int row, const QString &typed) { return money->EnterAmount(row, typed); });
}

} // namespace charges
