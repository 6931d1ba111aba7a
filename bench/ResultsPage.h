#pragma once

#include "BenchFigures.h"
#include "EngineTiming.h"
#include "PaintWatch.h"
#include "ResultsTab.h"

#include <QProgressBar>
#include <QTabWidget>

// The chart's "View Results" page in a benchmark of its lists.
namespace bench {

// The page as the chart shows it when it brings an admission in, until idle.
inline void showResultsPage(results::ResultsTab &page, const QString &idNum)
{
    page.resize(1280, 600);
    page.show();
    page.chartOpened();
    core::ChartContext context;
    context.IdNum = idNum;
    QProgressBar meter;
    page.patientLoaded(context, meter);
    settle();
}

// One list of the page: its department's tab shown and chosen outside the clock, then `load` run until
// idle, nine times against the warm engine on the statements it needed; `paints` counts from the first.
inline Timing timeResultList(db::Connection &c, results::ResultsTab &page, int tab, void (results::ResultsTab::*load)(),
                             PaintClock &paints)
{
    auto *tabs = page.findChild<QTabWidget *>(QStringLiteral("tabSSTab2"));
    tabs->setTabVisible(tab, true);
    tabs->setCurrentIndex(tab);
    settle();
    paints.reset();
    return timeAgainstEngine(c, 9, [&] {
        (page.*load)();
        settle();
    });
}

} // namespace bench
