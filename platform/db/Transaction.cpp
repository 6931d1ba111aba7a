#include "Transaction.h"
#include "Connection.h"
#include "DbError.h"

#include <QtGlobal>

namespace db {

namespace {
QString savepoint(int level) { return QStringLiteral("surgivant_sp%1").arg(level); }
} // namespace

Transaction::Transaction(Connection &connection) : m_connection(connection), m_level(connection.m_transactionDepth)
{
    if (m_level == 0)
        m_connection.exec(m_connection.engine() == Engine::SQLite ? QStringLiteral("BEGIN IMMEDIATE")
                                                                  : QStringLiteral("BEGIN"));
    else
        m_connection.exec(QStringLiteral("SAVEPOINT ") + savepoint(m_level));
    ++m_connection.m_transactionDepth;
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
    m_active = false;
    --m_connection.m_transactionDepth;
    if (m_level == 0)
        m_connection.exec(QStringLiteral("COMMIT"));
    else
        m_connection.exec(QStringLiteral("RELEASE SAVEPOINT ") + savepoint(m_level));
}

void Transaction::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    --m_connection.m_transactionDepth;
    if (m_level == 0) {
        m_connection.exec(QStringLiteral("ROLLBACK"));
    } else {
        m_connection.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepoint(m_level));
        m_connection.exec(QStringLiteral("RELEASE SAVEPOINT ") + savepoint(m_level));
    }
}

} // namespace db
