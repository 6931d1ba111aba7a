#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>
#include <functional>

namespace bench {

// Delivers the paint `event` to `watched` from inside an event filter, `inside` set meanwhile (so that the
// filter lets its own delivery through), and gives the milliseconds it took to its end.
inline double paintTimed(QObject *watched, QEvent *event, bool &inside)
{
    inside = true;
    QElapsedTimer timer;
    timer.start();
    QCoreApplication::sendEvent(watched, event);
    inside = false;
    return timer.nsecsElapsed() / 1e6;
}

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
        paintMs += paintTimed(watched, event, m_inside);
        ++paints;
        if (onPainted)
            onPainted();
        return true;
    }

private:
    bool m_inside = false;
};

// Times every widget's paintings in the program while it lives, for the reason beside a figure over
// its target: how much of each run went to painting.
class PaintClock : public QObject
{
public:
    PaintClock() { QCoreApplication::instance()->installEventFilter(this); }
    ~PaintClock() override { QCoreApplication::instance()->removeEventFilter(this); }

    void reset() { ms = 0; }
    double ms = 0;

    // For `runs` runs of an action since the last reset.
    QString where(int runs) const
    {
        if (ms / qMax(1, runs) < 0.01)
            return QStringLiteral("the program's own layers over the statements (names mapped, values bound, rows "
                                  "copied into variants and built into its results)");
        return QStringLiteral("%1 ms of each run painting, the rest building and laying out the window's widgets "
                              "and the program's layers over the statements")
            .arg(ms / qMax(1, runs), 0, 'f', 2);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || m_inside || !watched->isWidgetType())
            return false;
        ms += paintTimed(watched, event, m_inside);
        return true;
    }

private:
    bool m_inside = false;
};

} // namespace bench
