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

void StatementWatch::begin(int timeoutMs)
{
    if (timeoutMs <= 0 || !m_handle)
        return;
    {
        std::lock_guard lock(m_mutex);
        // The cancel key is read on the connection's own thread; the request goes from the watch.
        if (m_engine == Engine::PostgreSQL && !m_cancel)
            m_cancel = PQgetCancel(static_cast<PGconn *>(m_handle));
        ++m_statement;
        m_armed = true;
        m_timeoutMs = timeoutMs;
        m_outcome = Outcome::InTime;
        if (!m_thread.joinable())
            m_thread = std::thread(&StatementWatch::run, this);
    }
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
    m_wake.notify_all();
    return outcome;
}

void StatementWatch::run()
{
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        if (!m_armed) {
            m_wake.wait(lock);
            continue;
        }
        const std::uint64_t statement = m_statement;
        const auto over = [&] { return m_stopping || !m_armed || m_statement != statement; };
        if (m_wake.wait_until(lock, Clock::now() + std::chrono::milliseconds(m_timeoutMs), over))
            continue;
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
