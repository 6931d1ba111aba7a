#pragma once

#include "EngineReplay.h"
#include "StatementNeeds.h"

#include <QElapsedTimer>
#include <QList>
#include <cstdio>
#include <functional>
#include <stdexcept>

// A program action timed against the warm bare engine on what it sent: recorded once, the engine's
// statements prepared outside the clock, then the action run again and again alternately with the
// engine's replay of the statements it needed, medians of both.
namespace bench {

struct Timing
{
    double programMs = 0;  // median of the program's runs
    double baselineMs = 0; // median of the warm engine's runs of the statements the action needed
    double sentMs = 0;     // and of everything it sent
    int statements = 0;    // sent by one run
    int needed = 0;        // of them needed
    int rows = 0;          // answered by the engine in one run
    Needs needs;           // of the whole action
    QList<db::SentStatement> sent;
};

// The moments of one run of an action that are timed (the first screen painted, the window idle): the
// action calls lap() at each, as many times in every run.
class Laps
{
public:
    void lap()
    {
        m_ms.append(m_timer.nsecsElapsed() / 1e6);
        if (m_recording)
            m_sent.append(int(m_recording->sent().size()));
    }

private:
    friend QList<Timing> timeLaps(db::Connection &, int, const std::function<void(Laps &)> &,
                                  const std::function<void()> &);
    QElapsedTimer m_timer;
    QList<double> m_ms;
    QList<int> m_sent;
    const StatementRecording *m_recording = nullptr;
};

// Runs `action` once while recording what it sends, has the engine run those statements once (which
// prepares them, outside the clock), then runs `action` `runs` times, each followed by the engine
// running all it sent and then the statements it needed, on the program's session, timed at
// the same laps; medians per lap. A write the action sends is replayed as it was sent (the same values
// again), so an action that writes must be one that can be repeated; `after`, when given, runs after
// each of its runs, outside the clock and the recording.
inline QList<Timing> timeLaps(db::Connection &program, int runs, const std::function<void(Laps &)> &action,
                              const std::function<void()> &after = {})
{
    Laps recorded;
    QList<db::SentStatement> sent;
    QList<Answer> answers;
    {
        StatementRecording recording(program);
        recorded.m_recording = &recording;
        recorded.m_timer.start();
        action(recorded);
        sent = recording.sent();
        answers = recording.answers();
        recorded.m_recording = nullptr;
    }
    if (after)
        after();
    if (qEnvironmentVariableIsSet("SURGIVANT_BENCH_SHOW_STATEMENTS"))
        printStatements(sent, stdout);
    const Needs needs = analyseNeeds(sent, answers);
    const qsizetype laps = recorded.m_ms.size();
    QList<QList<db::SentStatement>> segments; // what each lap adds to the one before
    QList<QList<db::SentStatement>> neededSegments;
    QList<Timing> timings(laps);
    EngineReplay engine(program);
    for (qsizetype i = 0, from = 0; i < laps; ++i) {
        const int until = recorded.m_sent.at(i);
        segments.append(sent.mid(from, until - from));
        QList<db::SentStatement> needed;
        for (qsizetype k = from; k < until; ++k)
            if (needs.needed.at(k))
                needed.append(sent.at(k));
        neededSegments.append(needed);
        timings[i].statements = until;
        timings[i].needed = needs.count(0, until);
        timings[i].needs = needs;
        timings[i].sent = sent.mid(0, until);
        from = until;
    }
    bool ok = false;
    int rows = 0;
    engine.run(sent, &ok, &rows); // prepares the engine's statements outside the clock
    if (!ok)
        throw std::runtime_error("The bare engine could not run the statements the program sent.");
    QList<QList<double>> programRuns(laps);
    QList<QList<double>> neededRuns(laps);
    QList<QList<double>> sentRuns(laps);
    for (int run = 0; run < runs; ++run) {
        Laps timed;
        timed.m_timer.start();
        action(timed);
        if (timed.m_ms.size() != laps)
            throw std::runtime_error("The action's laps changed from one run to the next.");
        if (after)
            after();
        // All it sent first, so that the baseline, what it needed, runs on an engine the program's run has
        // not just taken the caches from.
        double neededMs = 0;
        double sentMs = 0;
        for (qsizetype i = 0; i < laps; ++i) {
            int segmentRows = 0;
            sentMs += engine.run(segments.at(i), nullptr, &segmentRows);
            sentRuns[i].append(sentMs);
            if (run == 0)
                timings[i].rows = (i ? timings[i - 1].rows : 0) + segmentRows;
        }
        for (qsizetype i = 0; i < laps; ++i) {
            programRuns[i].append(timed.m_ms.at(i));
            neededMs += engine.run(neededSegments.at(i));
            neededRuns[i].append(neededMs);
        }
    }
    for (qsizetype i = 0; i < laps; ++i) {
        timings[i].programMs = medianOf(programRuns.at(i));
        timings[i].baselineMs = medianOf(neededRuns.at(i));
        timings[i].sentMs = medianOf(sentRuns.at(i));
    }
    return timings;
}

// The same with one lap, at the end of the action.
inline Timing timeAgainstEngine(db::Connection &program, int runs, const std::function<void()> &action,
                                const std::function<void()> &after = {})
{
    return timeLaps(
               program, runs,
               [&action](Laps &laps) {
                   action();
                   laps.lap();
               },
               after)
        .first();
}

// What a figure must hold: the program within `ratio` times the warm engine on the statements it needs
// (a baseline below `floorMs` counts as that), and no statement sent that it does not need.
struct Target
{
    double ratio = 3;
    double floorMs = 0;
};

// One figure for bench/run.sh: what, engine, the program's and the warm engine's milliseconds, their
// ratio, the statements sent and needed, the target and the verdict; when it is over, why (`complete`
// false with `incomplete` saying what was missing; `where` saying where the program's time goes).
inline bool printFigure(const QString &what, const char *engineName, const Timing &t, Target target,
                        bool complete = true, const QString &incomplete = {}, const QString &where = {})
{
    const double base = qMax(t.baselineMs, target.floorMs);
    const bool fast = base > 0 && t.programMs <= target.ratio * base;
    const bool lean = t.statements <= t.needed;
    const bool pass = complete && fast && lean;
    const auto places = [](double v) { return v < 1 ? 3 : 2; };
    const QString goal = QStringLiteral("<= %1x engine%2, sent <= needed")
                             .arg(target.ratio)
                             .arg(target.floorMs > 0 ? QStringLiteral(" (floor %1 ms)").arg(target.floorMs) : QString());
    std::printf("FIGURE\t%s\t%s\t%.*f\t%.*f\t%.2f\t%d\t%d\t%s\t%s\n", qPrintable(what), engineName, places(t.programMs),
                t.programMs, places(t.baselineMs), t.baselineMs, t.baselineMs > 0 ? t.programMs / t.baselineMs : 0.0,
                t.statements, t.needed, qPrintable(goal), pass ? "ok" : "over");
    if (!pass) {
        QStringList why;
        if (!complete)
            why << incomplete;
        if (!lean) {
            QStringList kinds;
            if (t.needs.repeated)
                kinds << QStringLiteral("%1 sent again with the same values").arg(t.needs.repeated);
            if (t.needs.reread)
                kinds << QStringLiteral("%1 reading again what it had read").arg(t.needs.reread);
            if (t.needs.perRow)
                kinds << QStringLiteral("%1 one read per value of an earlier answer").arg(t.needs.perRow);
            if (t.needs.writtenBack)
                kinds << QStringLiteral("%1 writing back into rows it had just inserted").arg(t.needs.writtenBack);
            why << QStringLiteral("%1 of its %2 statements not needed (%3): %4")
                       .arg(t.statements - t.needed)
                       .arg(t.statements)
                       .arg(kinds.join(QStringLiteral(", ")), t.needs.worst(t.sent));
        }
        if (!fast)
            why << QStringLiteral("%1 ms against the engine's %2 ms on what it needs and %3 ms on all it sends: %4")
                       .arg(t.programMs, 0, 'f', 2)
                       .arg(t.baselineMs, 0, 'f', 3)
                       .arg(t.sentMs, 0, 'f', 3)
                       .arg(!where.isEmpty() ? where
                            : t.sentMs > target.ratio * base
                                ? QStringLiteral("most of it in the statements it need not send")
                                : QStringLiteral("the rest is the program's own work over the statements"));
        std::printf("REASON\t%s\t%s\t%s\n", qPrintable(what), engineName, qPrintable(why.join(QStringLiteral("; "))));
    }
    std::fflush(stdout);
    return pass;
}

// A figure with the reader's line before it: what, the program's median, the engine's on the statements
// it needed of those it sent, and what the action showed (`shown`: its rows, say).
inline bool printShownFigure(const QString &what, const char *engineName, const Timing &t, Target target,
                             const QString &shown, bool complete, const QString &incomplete, const QString &where)
{
    std::printf("%s: %.1f ms, the engine %.2f ms on %d of %d statements, %s\n", qPrintable(what), t.programMs,
                t.baselineMs, t.needed, t.statements, qPrintable(shown));
    return printFigure(what, engineName, t, target, complete, incomplete, where);
}

// The reader's two lines of an action: its median with what it showed, then the engine's on what it needed.
inline void printProgramAndEngine(const char *what, const Timing &t, const QString &shown)
{
    std::printf("%-24s %8.2f ms (%s)\n", what, t.programMs, qPrintable(shown));
    std::printf("  what it needs, engine  %8.2f ms\n", t.baselineMs);
}

// The figure of a list that should show `expected` rows and showed `rows`.
inline bool printListFigure(const QString &what, const char *engineName, const Timing &t, Target target, int rows,
                            int expected, const QString &where)
{
    return printShownFigure(what, engineName, t, target, QStringLiteral("%1 rows").arg(rows), rows == expected,
                            QStringLiteral("%1 rows of %2").arg(rows).arg(expected), where);
}

} // namespace bench
