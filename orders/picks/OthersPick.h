#pragma once

#include "OrderEntry.h"

#include <functional>

class QWidget;

namespace components {
class clsPatientSearch;
}

namespace orders {

class CatalogueList;
class ExamPicker;

// Where a click on the other-departments list works: the list, the chart's admission and the
// component holding its record as the order gate refreshed it, the department pickers the set-up made
// (nullptr for one the exam pickers' library has not registered) and what they are handed.
struct OthersPickTarget
{
    CatalogueList &list;
    const core::ChartContext &admission;
    components::clsPatientSearch &search;
    std::function<ExamPicker *(const QString &formName)> picker;
    OrderEntry entry;
    QWidget *parent = nullptr;
};

// The click on item `row` after the order gate let it through: a ticked item opens its department's
// picker or the request screen after the department's cash-basis test; whatever happens, the item
// ends unticked. A failed read throws.
void RunOthersPick(const OthersPickTarget &target, int row);

// The undo of a refused click: a ticked item goes back unticked, its text passing through its
// department's picker as the picker keeps it.
void Untick_OthersItem(const OthersPickTarget &target, int row);

} // namespace orders
