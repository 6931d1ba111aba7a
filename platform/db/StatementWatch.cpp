#include "StatementWatch.h"

#include <atomic>
#include <chrono>

#include <libpq-fe.h>
#include <sqlite3.h>
#include <sys/socket.h>

namespace db {

namespace {

std::atomic<void (*)()> startedHook{nullptr};
std::atomic<void (*)()> endedHook{nullptr};

using Clock = std::chrono::steady_clock;

} // namespace

void setWaitHooks(void (*started)(), void (*ended)())
{
    startedHook = started;
    endedHook = ended;
}

void detail::waitStarted()
{
    if (auto hook = startedHook.load())
        hook();
}

void detail::waitEnded()
{
    if (auto hook = endedHook.load())
        hook();
}

StatementWatch::~StatementWatch()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    detach();
}

void StatementWatch::attach(Engine engine, void *handle)
{
    std::lock_guard lock(m_mutex);
    m_engine = engine;
    m_handle = handle;
    m_socket = engine == Engine::PostgreSQL && handle ? PQsocket(static_cast<PGconn *>(handle)) : -1;
    if (m_cancel)
        PQfreeCancel(static_cast<PGcancel *>(m_cancel));
    m_cancel = nullptr;
}

void StatementWatch::detach()
{
    attach(m_engine, nullptr);
}

// The watch sleeps until the running statement's deadline and is woken only when it sleeps with no
// statement to watch, or waits for a cancelled one to end: a statement that ends in time costs no
// switch to the watch's thread.
void StatementWatch::begin(int timeoutMs)
{
    if (timeoutMs <= 0 || !m_handle)
        return;
    bool wake = false;
    {
        std::lock_guard lock(m_mutex);
        // The cancel key is read on the connection's own thread; the request goes from the watch.
        if (m_engine == Engine::PostgreSQL && !m_cancel)
            m_cancel = PQgetCancel(static_cast<PGconn *>(m_handle));
        ++m_statement;
        m_armed = true;
        m_timeoutMs = timeoutMs;
        m_deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        m_outcome = Outcome::InTime;
        if (!m_thread.joinable())
            m_thread = std::thread(&StatementWatch::run, this);
        // Asleep with nothing to watch, or toward a later deadline than this statement's.
        wake = m_idle || m_deadline < m_sleepingUntil;
    }
    if (wake)
        m_wake.notify_all();
}

StatementWatch::Outcome StatementWatch::end()
{
    Outcome outcome;
    {
        std::lock_guard lock(m_mutex);
        if (!m_armed)
            return Outcome::InTime;
        m_armed = false;
        outcome = m_outcome;
        m_outcome = Outcome::InTime;
    }
    if (outcome != Outcome::InTime)
        m_wake.notify_all();
    return outcome;
}

void StatementWatch::run()
{
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        if (!m_armed) {
            m_idle = true;
            m_wake.wait(lock, [this] { return m_stopping || m_armed; });
            m_idle = false;
            continue;
        }
        // Sleeps to the deadline of the statement running now; one begun since has a later one, or wakes
        // the watch.
        const Clock::time_point target = m_deadline;
        m_sleepingUntil = target;
        const bool woken = m_wake.wait_until(lock, target, [&] { return m_stopping || (m_armed && m_deadline < target); });
        m_sleepingUntil = Clock::time_point::max();
        if (woken || !m_armed || Clock::now() < m_deadline)
            continue;
        const std::uint64_t statement = m_statement;
        const auto over = [&] { return m_stopping || !m_armed || m_statement != statement; };
        m_outcome = Outcome::Cancelled;
        if (m_engine == Engine::SQLite) {
            sqlite3_interrupt(static_cast<sqlite3 *>(m_handle));
            m_wake.wait(lock, over);
            continue;
        }
        // A cancel request may itself hang on a server that does not answer, so it goes on its own thread.
        if (auto *cancel = static_cast<PGcancel *>(m_cancel)) {
            m_cancel = nullptr;
            std::thread([cancel] {
                char error[256];
                PQcancel(cancel, error, sizeof error);
                PQfreeCancel(cancel);
            }).detach();
        }
        if (m_wake.wait_until(lock, Clock::now() + std::chrono::seconds(GraceSeconds), over))
            continue;
        m_outcome = Outcome::Abandoned;
        if (m_socket >= 0)
            ::shutdown(m_socket, SHUT_RDWR);
        m_wake.wait(lock, over);
    }
}

} // namespace db
