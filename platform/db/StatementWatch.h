#pragma once

#include "Dialect.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace db {

// Bounds the wait for one statement from the client's side, whatever the server does: once the
// statement has run past its time-out the engine is asked to cancel it (PostgreSQL's cancel request,
// SQLite's interrupt); a PostgreSQL server that does not answer the cancel within the grace period is
// given up, its socket shut, so the blocked call returns and the connection counts as lost.
class StatementWatch
{
public:
    enum class Outcome { InTime, Cancelled, Abandoned };

    // Seconds a hung PostgreSQL server gets, after the cancel request, before it is given up.
    static constexpr int GraceSeconds = 3;

    StatementWatch() = default;
    ~StatementWatch();
    StatementWatch(const StatementWatch &) = delete;
    StatementWatch &operator=(const StatementWatch &) = delete;

    // The engine's own handle (PGconn* or sqlite3*), after each connect; detach() before it closes.
    void attach(Engine engine, void *handle);
    void detach();

    // Watches the statement about to run for `timeoutMs` (0: no limit); end() tells how it went.
    void begin(int timeoutMs);
    Outcome end();

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::thread m_thread;
    bool m_stopping = false;
    Engine m_engine = Engine::SQLite;
    void *m_handle = nullptr;
    void *m_cancel = nullptr; // PGcancel*, taken from the connection on its own thread
    int m_socket = -1;
    bool m_armed = false;
    bool m_idle = false; // the watch sleeps with no statement to watch
    std::chrono::steady_clock::time_point m_deadline;
    std::chrono::steady_clock::time_point m_sleepingUntil = std::chrono::steady_clock::time_point::max();
    std::uint64_t m_statement = 0;
    int m_timeoutMs = 0;
    Outcome m_outcome = Outcome::InTime;
};

// The program's sign that it waits for the database (a busy cursor); the hooks run around every
// statement on the thread that runs it, and nest.
void setWaitHooks(void (*started)(), void (*ended)());

namespace detail {
void waitStarted();
void waitEnded();
} // namespace detail

} // namespace db
