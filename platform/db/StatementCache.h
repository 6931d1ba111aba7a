#pragma once

#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <memory>
#include <unordered_map>

namespace db {

// Prepared statements by their text, ready to run again: a statement that comes back is one round trip
// to the server with its plan kept, not three. One in use is out of the cache, so a statement run inside
// another of the same text prepares its own. They belong to the session that prepared them.
class StatementCache
{
public:
    static constexpr int Kept = 64;

    // The kept statement of `mapped`, now out of the cache; nullptr when none is kept.
    std::unique_ptr<QSqlQuery> take(const QString &mapped);
    // Keeps `q`, finished, for the next run of `mapped`; the least recently used goes past Kept.
    void keep(const QString &mapped, std::unique_ptr<QSqlQuery> q);
    void clear();

private:
    std::unordered_map<QString, std::unique_ptr<QSqlQuery>> m_statements;
    QStringList m_order; // least recently used first
};

} // namespace db
