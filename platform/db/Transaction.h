#pragma once

#include "DbError.h"

#include <QtGlobal>
#include <utility>

namespace db {

class Connection;

// How a transaction isolates its reads. Serializable makes a check-then-write step (is the slot free?
// then book it) safe between workstations: SQLite holds the whole database from BEGIN IMMEDIATE on;
// PostgreSQL fails one of two conflicting transactions with a serialization error, which
// retryOnConflict runs again.
enum class Isolation { Default, Serializable };

// What a failed step inside the transaction leaves. Recoverable: every transaction opened inside it
// (each writing procedure's) is a savepoint, so a caller may catch a step's failure and go on.
// AllOrNothing: no step is recovered, so steps take no savepoints; once one has failed the transaction
// can only roll back, and a commit is refused.
enum class Steps { Recoverable, AllOrNothing };

// A scoped transaction: rolls back unless committed, and never throws from its destructor. On SQLite
// a write transaction begins IMMEDIATE, so a second workstation waits at the start, not halfway. A
// transaction opened inside another becomes a savepoint of it and shares its isolation.
class Transaction
{
public:
    explicit Transaction(Connection &connection, Isolation isolation = Isolation::Default,
                         Steps steps = Steps::Recoverable);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // Ends the transaction only once the engine has committed; after a failed commit the transaction
    // is still open and is rolled back by rollback() or the destructor.
    void commit();
    void rollback();
    bool isActive() const { return m_active; }
    // Opened inside another transaction: its commit is a release, decided with the outer one.
    bool isSavepoint() const { return m_level > 0; }

private:
    Connection &m_connection;
    int m_level;
    bool m_active = true;
    bool m_savepoint = false; // a step of an outer transaction, with its own savepoint
};

namespace detail {
int transactionDepth(const Connection &connection);
}

// Runs `work`, which opens and commits its own transaction, again while the engine reports a
// serialization failure or a deadlock, at most `attempts` times in all. Inside an
// outer transaction nothing can be run again, so the first failure goes to the caller.
template<class Work>
auto retryOnConflict(Connection &connection, Work &&work, int attempts = 5) -> decltype(work())
{
    for (int attempt = 1;; ++attempt) {
        try {
            return work();
        } catch (const DbError &e) {
            if (!e.isRetryable() || attempt >= attempts || detail::transactionDepth(connection) > 0)
                throw;
        }
    }
}

} // namespace db
