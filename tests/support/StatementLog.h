#pragma once

#include "Connection.h"

#include <QList>
#include <QStringList>

// What a connection sends while one lives (as the engine gets it: names mapped, values bound), for the
// tests that count an action's statements.
class StatementLog
{
public:
    explicit StatementLog(db::Connection &connection) : m_connection(&connection)
    {
        connection.setStatementObserver([this](const db::SentStatement &statement) { m_sent.append(statement); });
    }
    ~StatementLog() { stop(); }
    StatementLog(const StatementLog &) = delete;
    StatementLog &operator=(const StatementLog &) = delete;

    void stop()
    {
        if (m_connection)
            m_connection->setStatementObserver({});
        m_connection = nullptr;
    }
    void clear() { m_sent.clear(); }
    const QList<db::SentStatement> &sent() const { return m_sent; }
    qsizetype size() const { return m_sent.size(); }

    // The reads sent again with the same values, each once (two lines alike may well insert two rows).
    QStringList repeatedReads() const
    {
        QStringList again;
        for (qsizetype i = 0; i < m_sent.size(); ++i)
            for (qsizetype j = i + 1; j < m_sent.size(); ++j)
                if (m_sent.at(i).sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)
                    && m_sent.at(i).sql == m_sent.at(j).sql && m_sent.at(i).params == m_sent.at(j).params) {
                    again.append(m_sent.at(i).sql.simplified());
                    break;
                }
        return again;
    }
    // The statements that begin with `head` ("UPDATE", "SELECT") and name `text`, letters in either case.
    int count(const QString &head, const QString &text) const
    {
        int n = 0;
        for (const db::SentStatement &s : m_sent)
            n += s.sql.trimmed().startsWith(head, Qt::CaseInsensitive) && s.sql.contains(text, Qt::CaseInsensitive);
        return n;
    }
    // The readings of the server's clock: a read of nothing but the time.
    int clockReads() const
    {
        int n = 0;
        for (const db::SentStatement &s : m_sent)
            n += s.sql.contains(QLatin1String(" AS Tdate"), Qt::CaseInsensitive) && !s.sql.contains(QLatin1String(" FROM "), Qt::CaseInsensitive);
        return n;
    }

private:
    db::Connection *m_connection;
    QList<db::SentStatement> m_sent;
};
