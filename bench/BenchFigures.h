#pragma once

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QList>
#include <QString>
#include <algorithm>
#include <cstdio>

// What every benchmark prints for bench/run.sh, and the two measures they share.
namespace bench {

inline double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// Delivers every posted event, due timer and paint until nothing is left to do: the window is idle.
inline void settle()
{
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    do
        QCoreApplication::sendPostedEvents();
    while (dispatcher && dispatcher->processEvents(QEventLoop::AllEvents));
}

// One figure: what was timed, on which engine, the program's median and the engine's own on the same
// statements (0 where nothing compares), their ratio, the target and whether the figure meets it.
//   FIGURE \t what \t engine \t program ms \t baseline ms \t ratio \t target \t ok|over
inline void printEngineFigure(const QString &what, const char *engine, double programMs, double baselineMs,
                              const QString &target, bool ok)
{
    const QString baseline = baselineMs > 0 ? QString::number(baselineMs, 'f', 3) : QStringLiteral("-");
    const QString ratio = baselineMs > 0 ? QString::number(programMs / baselineMs, 'f', 2) : QStringLiteral("-");
    std::printf("FIGURE\t%s\t%s\t%.3f\t%s\t%s\t%s\t%s\n", qPrintable(what), engine, programMs, qPrintable(baseline),
                qPrintable(ratio), qPrintable(target), ok ? "ok" : "over");
    std::fflush(stdout);
}

// A figure that is a count or a rate, with nothing of the engine's to compare it with.
inline void printCountFigure(const QString &what, const char *engine, const QString &value, const QString &target, bool ok)
{
    std::printf("FIGURE\t%s\t%s\t%s\t-\t-\t%s\t%s\n", qPrintable(what), engine, qPrintable(value), qPrintable(target),
                ok ? "ok" : "over");
    std::fflush(stdout);
}

// Why the figure of the same `what` and engine is over, printed beside it by bench/run.sh.
inline void printReason(const QString &what, const char *engine, const QString &reason)
{
    std::printf("REASON\t%s\t%s\t%s\n", qPrintable(what), engine, qPrintable(reason));
    std::fflush(stdout);
}

} // namespace bench
