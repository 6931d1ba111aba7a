#include "ResultsScreens.h"

#include "ChartContents.h"
#include "ResultsTab.h"

namespace results {

void registerResultsScreens()
{
    core::chartContents().add(core::ChartContentRegistry::results(), [](QWidget *parent) { return new ResultsTab(parent); });
}

} // namespace results
