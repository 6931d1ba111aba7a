#pragma once

#include "ConnectionSettings.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QVariantList>
#include <functional>
#include <memory>

namespace db {
class Connection;
}

// The engine alone, as the baseline of every benchmark: the statements the program's connection sent
// while it did one thing, recorded at the engine's door, and run again on the engine's own C API.
namespace bench {

// One statement as the program handed it to the engine: the text the engine prepared and the values
// bound to its markers, in order (Null, whole number, real number, text or bytes).
struct SentStatement
{
    QByteArray sql;
    QVariantList params;
    bool prepared = true; // PostgreSQL: run as a prepared statement; false for a plain one (BEGIN, SET)
};

// Records what the program's connection sends to its engine between start() and stop(): SQLite's
// statement trace (the bound values read back from the expanded text; statements that a database
// function runs inside another are left out, the outer one runs them), libpq's protocol trace on
// PostgreSQL (the program prepares a statement once and executes it with its values written out).
class StatementRecorder
{
public:
    explicit StatementRecorder(db::Connection &program);
    ~StatementRecorder();
    StatementRecorder(const StatementRecorder &) = delete;
    StatementRecorder &operator=(const StatementRecorder &) = delete;

    void start();
    // How many statements were sent since start().
    int sentSoFar();
    // What was sent since start(); throws std::runtime_error when a statement cannot be read back.
    QList<SentStatement> stop();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// A connection of the engine's own client library to the program's database: libsqlite3 with the
// program's cache size and the database functions its statements call, or libpq with the program's
// session settings and a prepared statement per text. run() reads every column of every row as text,
// as the program's driver does, so its time is what the engine alone costs for the same statements.
class RawEngine
{
public:
    RawEngine(const db::ConnectionSettings &settings, db::Connection &program);
    ~RawEngine();
    RawEngine(const RawEngine &) = delete;
    RawEngine &operator=(const RawEngine &) = delete;

    // Runs the statements in order; gives the number of rows they returned. Throws std::runtime_error
    // with the engine's message on a failure.
    int run(const QList<SentStatement> &statements);
    // Runs them in order, timed: the milliseconds from the start until statement lapEnds[i] is due.
    QList<double> runLaps(const QList<SentStatement> &statements, const QList<int> &lapEnds);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

struct Timing
{
    double programMs = 0;  // median of the program's runs
    double baselineMs = 0; // median of the engine's runs of the same statements
    int statements = 0;    // sent by one run
    int rows = 0;          // returned to the engine's client by one run
};

// The moments of one run of a program action that are timed (the first screen painted, the window
// idle): the action calls lap() at each, always as many times.
class Laps
{
public:
    void lap();

private:
    friend QList<Timing> timeLaps(db::Connection &, RawEngine &, int, const std::function<void(Laps &)> &,
                                  const std::function<void()> &);
    QElapsedTimer m_timer;
    QList<double> m_ms;
    QList<int> m_sent;
    StatementRecorder *m_recorder = nullptr;
};

// Runs `action` once while recording what it sends, then `runs` times alternately with the engine
// running, for each lap, the statements sent until that lap; medians per lap. `action` must send the
// same statements every time; `after`, when given, runs after each of its runs, outside the clock and
// the recording (what the action left pending).
QList<Timing> timeLaps(db::Connection &program, RawEngine &engine, int runs, const std::function<void(Laps &)> &action,
                       const std::function<void()> &after = {});

// Runs `action` once while recording what it sends, then `runs` times alternately with the engine
// running those statements. `action` must send the same statements every time; `after`, when given,
// runs after each of its runs, outside the clock and the recording (what the action left pending).
Timing timeAgainstEngine(db::Connection &program, RawEngine &engine, int runs, const std::function<void()> &action,
                         const std::function<void()> &after = {});

} // namespace bench
