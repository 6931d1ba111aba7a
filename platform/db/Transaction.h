#pragma once

namespace db {

class Connection;

// A scoped transaction: rolls back unless committed, and never throws from its destructor. On SQLite
// a write transaction begins IMMEDIATE, so a second workstation waits at the start, not halfway. A
// transaction opened inside another becomes a savepoint of it.
class Transaction
{
public:
    explicit Transaction(Connection &connection);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();
    void rollback();
    bool isActive() const { return m_active; }

private:
    Connection &m_connection;
    int m_level;
    bool m_active = true;
};

} // namespace db
