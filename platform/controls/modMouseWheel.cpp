#include "modMouseWheel.h"

#include "FlexGrid.h"

#include <QEvent>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>

namespace controls {

namespace {

const char *const hookName = "MouseWheelHook";
// One notch of a wheel; finer wheels and touch pads send parts of it.
constexpr int notch = 120;

// Sits on the viewports of a window's grids and turns their wheel events into the window's MouseWheel.
class WheelHook : public QObject
{
public:
    explicit WheelHook(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
        setObjectName(QLatin1String(hookName));
        for (FlexGrid *grid : window->findChildren<FlexGrid *>()) {
            grid->viewport()->installEventFilter(this);
            m_viewports.append(grid->viewport());
        }
    }
    ~WheelHook() override
    {
        for (QWidget *viewport : std::as_const(m_viewports))
            if (viewport)
                viewport->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Wheel)
            return false;
        auto *wheel = static_cast<QWheelEvent *>(event);
        const int delta = wheel->angleDelta().y();
        if (delta == 0)
            return false; // a sideways wheel is no turn of the wheel
        m_pending += delta;
        const QPoint at = wheel->globalPosition().toPoint();
        while (std::abs(m_pending) >= notch) {
            const int rotation = m_pending > 0 ? notch : -notch;
            m_pending -= rotation;
            MouseWheel(m_window, int(wheel->buttons()), rotation, at.x(), at.y());
        }
        return true;
    }

private:
    QWidget *m_window;
    QList<QPointer<QWidget>> m_viewports;
    int m_pending = 0;
};

WheelHook *hookOf(QWidget *window)
{
    return static_cast<WheelHook *>(window->findChild<QObject *>(QLatin1String(hookName), Qt::FindDirectChildrenOnly));
}

} // namespace

void HookMouseWheel(QWidget *window)
{
    if (window && !hookOf(window))
        new WheelHook(window);
}

void UnhookMouseWheel(QWidget *window)
{
    if (window)
        delete hookOf(window);
}

void MouseWheel(QWidget *window, int mouseKeys, int rotation, int xpos, int ypos)
{
    if (!window)
        return;
    for (FlexGrid *grid : window->findChildren<FlexGrid *>())
        if (IsPointInWindow(grid, xpos, ypos))
            ScrollFlexGrid(*grid, mouseKeys, rotation, xpos, ypos);
}

void ScrollFlexGrid(FlexGrid &grid, int, int rotation, int, int)
{
    if (grid.Rows() <= 1)
        return;
    int step = 1;
    while (step > 0 && !grid.RowIsVisible(grid.TopRow() + step))
        --step;
    const int top = rotation > 0 ? std::max(1, grid.TopRow() - step) : std::min(grid.TopRow() + step, grid.Rows() - 1);
    grid.setTopRow(top);
}

bool IsPointInWindow(const QWidget *window, int x, int y)
{
    if (!window)
        return false;
    const QPoint topLeft = window->mapToGlobal(QPoint(0, 0));
    // The window's rectangle runs from its left edge to left + width, both edges counting as inside.
    return x >= topLeft.x() && x <= topLeft.x() + window->width() && y >= topLeft.y() && y <= topLeft.y() + window->height();
}

} // namespace controls
