/*
 * Ties screen names to the code that opens them. Two names go straight to modal screens; the third
 * finds or creates a chart window, loads it with the caller's properties and then brings its frame
 * to the front.
 */
#include "ChartScreens.h"

#include "ScreenOpeners.h"
#include "ScreenRegistry.h"
#include "frmFinal.h"
#include "frmMessage.h"
#include "frmPrecautions.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace chart {

namespace {

frmFinal *openChart(QWidget *parent)
{
    QMdiArea *area = parent ? parent->findChild<QMdiArea *>() : nullptr;
    if (!area) {
        if (auto *chart = parent ? parent->findChild<frmFinal *>() : nullptr)
            return chart;
        auto *chart = new frmFinal(parent);
        chart->setWindowFlag(Qt::Window);
        chart->setAttribute(Qt::WA_DeleteOnClose);
        return chart;
    }
    // The work area is searched before anything is created, which keeps it to one chart.
    for (QMdiSubWindow *sub : area->subWindowList())
        if (auto *chart = qobject_cast<frmFinal *>(sub->widget()))
            return chart;
    auto *chart = new frmFinal;
    QMdiSubWindow *sub = area->addSubWindow(chart);
    // Closing the subwindow deletes it together with the chart, so the next search finds none and
    // builds a new one.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    return chart;
}

} // namespace

void registerChartScreens()
{
    core::screens().add(QStringLiteral("frmMessage"), core::modalScreen<frmMessage>());
    core::screens().add(QStringLiteral("frmPrecautions"), core::modalScreen<frmPrecautions>());
    core::screens().add(QStringLiteral("frmFinal"), [](QWidget *parent, const core::ScreenProperties &properties) {
        frmFinal *chart = openChart(parent);
        chart->openFor(properties);
        // In a work area the chart's parent is its subwindow, and that is what has to be maximized
        // and activated; otherwise the chart is its own frame.
        QWidget *frame = chart->parentWidget() && chart->parentWidget()->inherits("QMdiSubWindow")
                             ? chart->parentWidget()
                             : chart;
        frame->showMaximized();
        frame->raise();
        frame->activateWindow();
        if (auto *sub = qobject_cast<QMdiSubWindow *>(frame))
            if (QMdiArea *area = sub->mdiArea())
                area->setActiveSubWindow(sub);
    });
}

} // namespace chart
