#pragma once

#include "ChartContents.h"

#include <functional>

class QPushButton;
class QWidget;

namespace components {
class clsPatientSearch;
}

namespace controls {
class FlexGrid;
}

namespace orders {

// What the chart's order save works on: the basket of the order tab, the admission the chart loaded
// (by value), and what the tab does once the lines are sent.
struct OrderSaveScreen
{
    QWidget *parent = nullptr;
    controls::FlexGrid &basket;
    const core::ChartContext &admission;
    components::clsPatientSearch &search;
    QPushButton *cmdSave = nullptr;
    // Drops the department pickers and sets the tab up again, which empties the basket.
    std::function<void()> setUpAgain;
    // The chart's request-status lists read again.
    std::function<void()> reloadRequests;
};

// The order tab's "&Save": the checks (a failure among them sends nothing), the requesting doctor and
// the transaction user, then the sending, the laboratory request form, the status lists reloaded and
// the tab set up again. A failed sending keeps the basket as it was.
void SaveOrders(OrderSaveScreen &screen);

} // namespace orders
