#pragma once

#include "EngineReplay.h"

#include <QElapsedTimer>
#include <QList>
#include <functional>
#include <stdexcept>

// A program action timed against the bare engine on what it sent: recorded once, then run again and
// again alternately with the engine's replay of those statements, medians of both.
namespace bench {

struct Timing
{
    double programMs = 0;  // median of the program's runs
    double baselineMs = 0; // median of the engine's runs of the same statements
    int statements = 0;    // sent by one run
    int rows = 0;          // answered by the engine in one run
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

// Runs `action` once while recording what it sends, then `runs` times, each followed by the bare engine
// running those statements once through on the program's session, timed at the same laps; medians per
// lap. `action` must send the same reads every time (a write run again would change what the next run
// reads); `after`, when given, runs after each of its runs, outside the clock and the recording.
inline QList<Timing> timeLaps(db::Connection &program, int runs, const std::function<void(Laps &)> &action,
                              const std::function<void()> &after = {})
{
    Laps recorded;
    QList<db::SentStatement> sent;
    {
        StatementRecording recording(program);
        recorded.m_recording = &recording;
        recorded.m_timer.start();
        action(recorded);
        sent = recording.sent();
        recorded.m_recording = nullptr;
    }
    if (after)
        after();
    for (const db::SentStatement &s : std::as_const(sent))
        if (isWrite(s))
            throw std::runtime_error("The engine replays reads only, not: " + s.sql.left(120).toStdString());
    if (qEnvironmentVariableIsSet("SURGIVANT_BENCH_SHOW_STATEMENTS"))
        printStatements(sent, stdout);
    const qsizetype laps = recorded.m_ms.size();
    QList<QList<db::SentStatement>> segments; // what each lap adds to the one before
    QList<Timing> timings(laps);
    EngineReplay engine(program);
    for (qsizetype i = 0, from = 0; i < laps; ++i) {
        const int until = recorded.m_sent.at(i);
        segments.append(sent.mid(from, until - from));
        from = until;
        timings[i].statements = until;
        bool ok = false;
        int rows = 0;
        engine.run(sent.mid(0, until), &ok, &rows); // prepares the engine's statements outside the clock
        if (!ok)
            throw std::runtime_error("The bare engine could not run the statements the program sent.");
        timings[i].rows = rows;
    }
    QList<QList<double>> programRuns(laps);
    QList<QList<double>> engineRuns(laps);
    for (int run = 0; run < runs; ++run) {
        Laps timed;
        timed.m_timer.start();
        action(timed);
        if (timed.m_ms.size() != laps)
            throw std::runtime_error("The action's laps changed from one run to the next.");
        if (after)
            after();
        double engineMs = 0;
        for (qsizetype i = 0; i < laps; ++i) {
            programRuns[i].append(timed.m_ms.at(i));
            engineMs += engine.run(segments.at(i));
            engineRuns[i].append(engineMs);
        }
    }
    for (qsizetype i = 0; i < laps; ++i) {
        timings[i].programMs = medianOf(programRuns.at(i));
        timings[i].baselineMs = medianOf(engineRuns.at(i));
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

} // namespace bench
