/*
 * Turns nested scopes on one connection into a BEGIN, a savepoint or mere bookkeeping, chosen by
 * the depth the connection held when the scope opened. That depth, the step mode and the failed
 * mark live on the connection, so its scopes share them. Scopes must end innermost first, since
 * each one puts back the depth it found.
 */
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

Transaction::Transaction(Connection &connection, Isolation isolation, Steps steps)
    : m_connection(connection), m_level(connection.transactionDepth())
{
    if (m_level == 0) {
        if (m_connection.engine() == Engine::SQLite)
            m_connection.exec(QStringLiteral("BEGIN IMMEDIATE"));
        else
            m_connection.exec(isolation == Isolation::Serializable ? QStringLiteral("BEGIN ISOLATION LEVEL SERIALIZABLE")
                                                                   : QStringLiteral("BEGIN"));
        m_connection.setTransactionSteps(steps);
    } else if (m_connection.transactionSteps() == Steps::Recoverable) {
        // The first scope inside the outermost one has level 1 and opens surgivant_sp1; one inside
        // that opens surgivant_sp2.
        m_connection.exec(QStringLiteral("SAVEPOINT ") + savepoint(m_level));
        m_savepoint = true;
    }
    // The depth rises only once the engine has accepted the statement: if exec throws, the
    // constructor fails, and no destructor would run to lower it again.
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
    if (m_level == 0) {
        // A nested scope without a savepoint sets this mark when it rolls back, and COMMIT would
        // save its writes with the rest.
        if (m_connection.transactionFailed())
            throw DbError(QStringLiteral("A step of the transaction failed; nothing of it can be saved."),
                          QStringLiteral("3902"), QStringLiteral("COMMIT"));
        m_connection.exec(QStringLiteral("COMMIT"));
    } else if (m_savepoint) {
        m_connection.exec(QStringLiteral("RELEASE SAVEPOINT ") + savepoint(m_level));
    }
    m_active = false;
    m_connection.setTransactionDepth(m_level);
    if (m_level == 0)
        m_connection.setTransactionSteps(Steps::Recoverable);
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
        m_connection.setTransactionSteps(Steps::Recoverable);
    } else if (m_savepoint) {
        m_connection.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepoint(m_level), Connection::Recovery::Yes);
        // Rolling back to a savepoint undoes its writes but leaves it open, so it is released too.
        m_connection.exec(QStringLiteral("RELEASE SAVEPOINT ") + savepoint(m_level), Connection::Recovery::Yes);
    } else {
        // The step's writes stay in the transaction: only rolling the whole of it back undoes them.
        m_connection.markTransactionFailed();
    }
}

} // namespace db
