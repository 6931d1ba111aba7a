#pragma once

#include <QRect>
#include <QSize>
#include <QTabWidget>

namespace controls {

// A tab widget that lays itself out again only when its tab bar or its own size asks for it. Qt's own
// repaints the whole widget, pages and all, at every layout request, and a page posts one whenever a
// label's text or a list's scroll bar changes a size hint: a small change would paint every tab's pane.
class TabWidget : public QTabWidget
{
    Q_OBJECT

public:
    explicit TabWidget(QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;

private:
    struct Layout
    {
        QSize size;
        QSize tabBar;
        QSize leftCorner;
        QSize rightCorner;
        bool tabBarShown = false;
        bool operator==(const Layout &) const = default;
    };
    Layout layoutNow() const;

    Layout m_laidOut;
    bool m_laidOutOnce = false;
};

} // namespace controls
