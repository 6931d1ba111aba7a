/*
 * Hands each prepared query to its caller and takes it back by moving ownership, while a list of
 * the same texts beside the map records the order in which they came back.
 */
#include "StatementCache.h"

namespace db {

std::unique_ptr<QSqlQuery> StatementCache::take(const QString &mapped)
{
    if (const auto it = m_statements.find(mapped); it != m_statements.end()) {
        std::unique_ptr<QSqlQuery> q = std::move(it->second);
        m_statements.erase(it);
        m_order.removeOne(mapped);
        return q;
    }
    return nullptr;
}

void StatementCache::keep(const QString &mapped, std::unique_ptr<QSqlQuery> q)
{
    // Ends the open result but leaves the query prepared.
    q->finish();
    if (m_statements.count(mapped))
        return; // the same text ran inside itself: one copy is enough
    m_statements.emplace(mapped, std::move(q));
    m_order.append(mapped);
    while (m_order.size() > Kept)
        m_statements.erase(m_order.takeFirst());
}

void StatementCache::clear()
{
    m_statements.clear();
    m_order.clear();
}

} // namespace db
