#pragma once

#include "ChartContents.h"

namespace components {
class clsPatientSearch;
}

namespace controls {
class FlexGrid;
}

namespace orders {

class CatalogueList;
class OrderBasket;

// What the chart's order tab hands a department picker or the request screen: the basket they write
// their lines into, the profile grid beside it, the other-departments list whose item opened them, and
// the chart's admission as it stood when they were handed it, and the patient-search component whose
// admission record the order gate refreshed (its charge flags).
struct OrderEntry
{
    OrderBasket *basket = nullptr;
    controls::FlexGrid *profiles = nullptr;
    CatalogueList *lstListOthers = nullptr;
    core::ChartContext admission;
    components::clsPatientSearch *search = nullptr;
};

} // namespace orders
