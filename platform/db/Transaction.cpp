#include "Transaction.h"
#include "Connection.h"
#include "DbError.h"

#include <QtGlobal>

namespace db {

namespace {
QString savepoint(int level) { return QStringLiteral("surgivant_sp%1").arg(level); }
} // namespace

int detail::transactionDepth(const Connection &connection)
{
    return connection.transactionDepth();
}

Transaction::Transaction(Connection &connection, Isolation isolation)
    : m_connection(connection), m_level(connection.transactionDepth())
{
    if (m_level == 0) {
        if (m_connection.engine() == Engine::SQLite)
            m_connection.exec(QStringLiteral("BEGIN IMMEDIATE"));
        else
            m_connection.exec(isolation == Isolation::Serializable ? QStringLiteral("BEGIN ISOLATION LEVEL SERIALIZABLE")
                                                                   : QStringLiteral("BEGIN"));
    } else {
        m_connection.exec(QStringLiteral("SAVEPOINT ") + savepoint(m_level));
    }
    m_connection.setTransactionDepth(m_level + 1);
}

Transaction::~Transaction()
{
    if (!m_active)
        return;
    try {
        rollback();
    } catch (const DbError &e) {
        qWarning("Rolling back a transaction failed: %s", e.what());
    }
}

void Transaction::commit()
{
    if (!m_active)
        throw DbError(QStringLiteral("The transaction has already ended."), QStringLiteral("3902"));
    if (m_level == 0)
        m_connection.exec(QStringLiteral("COMMIT"));
    else
        m_connection.exec(QStringLiteral("RELEASE SAVEPOINT ") + savepoint(m_level));
    m_active = false;
    m_connection.setTransactionDepth(m_level);
}

void Transaction::rollback()
{
    if (!m_active)
        return;
    // Whatever the engine answers, this transaction is over for the caller: the depth must follow,
    // or every later transaction on the connection would nest inside a dead one.
    m_active = false;
    m_connection.setTransactionDepth(m_level);
    if (m_level == 0) {
        m_connection.exec(QStringLiteral("ROLLBACK"), Connection::Recovery::Yes);
    } else {
        m_connection.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepoint(m_level), Connection::Recovery::Yes);
        m_connection.exec(QStringLiteral("RELEASE SAVEPOINT ") + savepoint(m_level), Connection::Recovery::Yes);
    }
}

} // namespace db
