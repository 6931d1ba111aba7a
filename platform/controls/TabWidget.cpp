#include "TabWidget.h"

#include <QEvent>
#include <QTabBar>

namespace controls {

TabWidget::TabWidget(QWidget *parent)
    : QTabWidget(parent)
{
}

TabWidget::Layout TabWidget::layoutNow() const
{
    const auto hint = [](const QWidget *w) { return w && w->isVisibleTo(w->parentWidget()) ? w->sizeHint() : QSize(); };
    return {size(), hint(tabBar()), hint(cornerWidget(Qt::TopLeftCorner)), hint(cornerWidget(Qt::TopRightCorner)),
            tabBar()->isVisibleTo(this)};
}

bool TabWidget::event(QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest && isVisible()) {
        const Layout now = layoutNow();
        // The tab bar and the pages would stand where they stand: only the parent's layout needs to know
        // that a page's size hint may have changed.
        if (m_laidOutOnce && now == m_laidOut) {
            updateGeometry();
            return true;
        }
        const bool done = QTabWidget::event(event);
        m_laidOut = now;
        m_laidOutOnce = true;
        return done;
    }
    // Laid out anew by a resize, a showing or a change of style, outside the requests.
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show || event->type() == QEvent::StyleChange
        || event->type() == QEvent::Hide)
        m_laidOutOnce = false;
    return QTabWidget::event(event);
}

} // namespace controls
