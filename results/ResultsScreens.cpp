/*
 * Hands the chart a factory for its results page, so the page is built when that factory is
 * called, and registers two modal dialogs by name.
 */
#include "ResultsScreens.h"

#include "ChartContents.h"
#include "ResultsTab.h"
#include "ScreenOpeners.h"
#include "frmAutoPrint.h"
#include "frmPanicValues.h"

namespace results {

void registerResultsScreens()
{
    core::chartContents().add(core::ChartContentRegistry::results(), [](QWidget *parent) { return new ResultsTab(parent); });
    core::screens().add(QStringLiteral("frmAutoPrint"), core::modalScreen<frmAutoPrint>());
    core::screens().add(QStringLiteral("frmPanicValues"), core::modalScreen<frmPanicValues>());
}

} // namespace results
