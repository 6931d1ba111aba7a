/*
 * Registers two factories with the chart's contents, one for the order page and one for the
 * request status page; each builds its page under the parent it is given.
 */
#include "OrdersScreens.h"

#include "ChartContents.h"
#include "OrderEntryPage.h"
#include "RequestStatusPage.h"

namespace orders {

void registerOrdersScreens()
{
    core::chartContents().add(core::ChartContentRegistry::orders(), [](QWidget *parent) { return new OrderEntryPage(parent); });
    core::chartContents().add(core::ChartContentRegistry::requestStatus(),
                              [](QWidget *parent) { return new RequestStatusPage(parent); });
}

} // namespace orders
