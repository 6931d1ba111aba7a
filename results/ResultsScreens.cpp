#include "ResultsScreens.h"

#include "ChartContents.h"
#include "ResultsTab.h"
#include "ScreenOpeners.h"
#include "frmAutoPrint.h"

namespace results {

void registerResultsScreens()
{
    core::chartContents().add(core::ChartContentRegistry::results(), [](QWidget *parent) { return new ResultsTab(parent); });
    core::screens().add(QStringLiteral("frmAutoPrint"), core::modalScreen<frmAutoPrint>());
}

} // namespace results
