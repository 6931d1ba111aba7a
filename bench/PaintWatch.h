#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>
#include <functional>

namespace bench {

// Watches a widget's paintings: each one runs inside the filter, so that onPainted is told when the
// painting is done, not when it begins.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget *widget) { widget->installEventFilter(this); }

    std::function<void()> onPainted;
    int paints = 0;
    double paintMs = 0; // the time of all of them

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || m_inside)
            return false;
        m_inside = true;
        QElapsedTimer timer;
        timer.start();
        QCoreApplication::sendEvent(watched, event);
        paintMs += timer.nsecsElapsed() / 1e6;
        m_inside = false;
        ++paints;
        if (onPainted)
            onPainted();
        return true;
    }

private:
    bool m_inside = false;
};

} // namespace bench
