#pragma once

#include "ChartContents.h"

namespace controls {
class FlexGrid;
}

namespace orders {

class CatalogueList;
class OrderBasket;

// What the chart's order tab hands a department picker or the request screen: the basket they write
// their lines into, the profile grid beside it, the other-departments list whose item opened them, and
// the chart's admission as it stood when they were handed it.
struct OrderEntry
{
    OrderBasket *basket = nullptr;
    controls::FlexGrid *profiles = nullptr;
    CatalogueList *lstListOthers = nullptr;
    core::ChartContext admission;
};

} // namespace orders
