#pragma once

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QString>
#include <cstdio>

// What the benchmarks print for bench/run.sh beside the compared figures of EngineTiming.h, and the
// window that is idle.
namespace bench {

// Delivers every posted event, due timer and paint until nothing is left to do: the window is idle.
inline void settle()
{
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    do
        QCoreApplication::sendPostedEvents();
    while (dispatcher && dispatcher->processEvents(QEventLoop::AllEvents));
}

// A figure that is a count or a rate of many workstations at once, with nothing of the engine's to
// compare it with.
inline void printCountFigure(const QString &what, const char *engine, const QString &value, const QString &target, bool ok)
{
    std::printf("FIGURE\t%s\t%s\t%s\t-\t-\t-\t-\t%s\t%s\n", qPrintable(what), engine, qPrintable(value),
                qPrintable(target), ok ? "ok" : "over");
    std::fflush(stdout);
}

// Why the figure of the same `what` and engine is over, printed beside it by bench/run.sh.
inline void printReason(const QString &what, const char *engine, const QString &reason)
{
    std::printf("REASON\t%s\t%s\t%s\n", qPrintable(what), engine, qPrintable(reason));
    std::fflush(stdout);
}

} // namespace bench
