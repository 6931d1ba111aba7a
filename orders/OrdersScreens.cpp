#include "OrdersScreens.h"

#include "ChartContents.h"
#include "OrderEntryPage.h"

namespace orders {

void registerOrdersScreens()
{
    core::chartContents().add(core::ChartContentRegistry::orders(), [](QWidget *parent) { return new OrderEntryPage(parent); });
}

} // namespace orders
