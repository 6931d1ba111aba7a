/*
 * Two observers on the connection collect the statements sent and their answers in parallel lists.
 * EngineReplay takes such a list and runs it on the connection's raw handle, keeping each prepared
 * statement under its SQL text. The first run of a text therefore pays for preparing it and later
 * runs do not, so a caller who wants warm times runs the list once beforehand. medianOf then
 * reduces repeated times to one figure.
 */
#pragma once

// The bare engine's time for statements the program sent: each one replayed through the engine's own C
// API (SQLite's, or libpq with prepared statements) on the program's session, with the same values
// bound and every row and column of the answer read, none of the program's layers in between.

#include "AnswerWatch.h"
#include "Connection.h"
#include "ResultSet.h"
#include "StatementNeeds.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace bench {

// Records what a connection sends while it lives, and what each statement answered.
class StatementRecording
{
public:
    explicit StatementRecording(db::Connection &c) : m_connection(c)
    {
        // Each statement gets an empty answer at once, so both lists keep the same length and one
        // index serves both, even for a statement that returns no rows. The observers capture
        // this, which is why the object cannot be copied.
        c.setStatementObserver([this](const db::SentStatement &s) {
            m_sent.append(s);
            m_answers.append(Answer());
        });
        db::setAnswerObserver(c, [this](const db::ResultSet &answer) {
            // With no statement recorded yet, last() below would have no entry to return.
            if (m_answers.isEmpty())
                return;
            // next() moves the reading position, so the rows are walked on a copy rather than on
            // the program's own answer.
            db::ResultSet rows = answer.copy();
            QStringList columns;
            for (int col = 0; col < rows.columnCount(); ++col)
                columns << rows.columnName(col).toLower();
            while (rows.next()) {
                QHash<QString, QString> row;
                // NULL, empty and blank values are left out, so a missing key can mean any of
                // them. If two columns share a lower-case name, the later non-blank value wins.
                for (int col = 0; col < columns.size(); ++col)
                    if (const QString v = rows.value(col).toString().trimmed(); !v.isEmpty())
                        row.insert(columns.at(col), v);
                // Rows go to the latest statement sent, which is right only while an answer is
                // reported before the next statement goes out.
                m_answers.last().append(row);
            }
        });
    }
    ~StatementRecording()
    {
        // The connection must outlive the recording. Its observers are cleared here because they
        // would otherwise write into lists that are gone.
        m_connection.setStatementObserver({});
        db::setAnswerObserver(m_connection, {});
    }
    StatementRecording(const StatementRecording &) = delete;
    StatementRecording &operator=(const StatementRecording &) = delete;

    const QList<db::SentStatement> &sent() const { return m_sent; }
    // By statement, the rows it answered: each column's value by the column's name in lower case.
    const QList<Answer> &answers() const { return m_answers; }

private:
    db::Connection &m_connection;
    QList<db::SentStatement> m_sent;
    QList<Answer> m_answers;
};

inline bool isWrite(const db::SentStatement &s)
{
    // Only the first word counts, in any letter case, and BEGIN and COMMIT are treated as writes
    // too.
    const QString head = s.sql.trimmed().section(u' ', 0, 0).toUpper();
    return head == u"INSERT" || head == u"UPDATE" || head == u"DELETE" || head == u"BEGIN" || head == u"COMMIT";
}

// The statements a program run sent, as text with the values, one a line (for a look at what goes out).
inline void printStatements(const QList<db::SentStatement> &sent, FILE *out = stderr)
{
    for (const db::SentStatement &s : sent) {
        QStringList values;
        for (const QVariant &v : s.params)
            values << (v.isNull() ? QStringLiteral("NULL") : v.toString());
        std::fprintf(out, "  %s  [%s]\n", qPrintable(s.sql.simplified()), qPrintable(values.join(u", ")));
    }
}

class EngineReplay
{
public:
    // The handle is borrowed, not owned: the connection must stay open until the destructor has
    // released the prepared statements.
    explicit EngineReplay(db::Connection &c) : m_engine(c.engine()), m_handle(c.engineHandle()) {}
    ~EngineReplay()
    {
        for (sqlite3_stmt *s : std::as_const(m_sqlite))
            sqlite3_finalize(s);
        // Server-side prepared statements last as long as the session, and the next EngineReplay
        // numbers its names from 1 again, so any left behind would clash.
        if (m_engine == db::Engine::PostgreSQL)
            for (const QByteArray &name : std::as_const(m_prepared)) {
                PGresult *r = PQexec(pg(), ("DEALLOCATE " + name).constData());
                PQclear(r);
            }
    }
    EngineReplay(const EngineReplay &) = delete;
    EngineReplay &operator=(const EngineReplay &) = delete;

    // Milliseconds the engine takes for `statements`, one after the other; false in `ok` on an error;
    // the rows they answered in `rows`.
    double run(const QList<db::SentStatement> &statements, bool *ok = nullptr, int *rows = nullptr)
    {
        bool fine = true;
        m_rows = 0;
        QElapsedTimer t;
        t.start();
        // The call stands left of &&, so a failed statement does not stop the ones after it; it
        // only turns the result false.
        for (const db::SentStatement &s : statements)
            fine = (m_engine == db::Engine::SQLite ? runSqlite(s) : runPostgres(s)) && fine;
        const double ms = t.nsecsElapsed() / 1e6;
        if (ok)
            *ok = fine;
        if (rows)
            *rows = m_rows;
        return ms;
    }

private:
    sqlite3 *lite() const { return static_cast<sqlite3 *>(m_handle); }
    PGconn *pg() const { return static_cast<PGconn *>(m_handle); }

    bool fail(const db::SentStatement &s, const char *message)
    {
        std::fprintf(stderr, "replay: %s\n  in: %s\n", message, qPrintable(s.sql.simplified()));
        return false;
    }

    bool runSqlite(const db::SentStatement &s)
    {
        // An unknown text gives a null pointer and is prepared below. A text that fails to prepare
        // is not kept, so the next run tries it again.
        sqlite3_stmt *stmt = m_sqlite.value(s.sql);
        if (!stmt) {
            const QByteArray text = s.sql.toUtf8();
            if (sqlite3_prepare_v2(lite(), text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK)
                return fail(s, sqlite3_errmsg(lite()));
            m_sqlite.insert(s.sql, stmt);
        }
        for (int i = 0; i < s.params.size(); ++i) {
            const QVariant &v = s.params.at(i);
            // Null is tested before the type, since a null QVariant can still carry one. SQLite
            // numbers its parameters from 1, hence i + 1.
            if (v.isNull()) {
                sqlite3_bind_null(stmt, i + 1);
                continue;
            }
            switch (v.typeId()) {
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::UInt:
            case QMetaType::ULongLong:
                sqlite3_bind_int64(stmt, i + 1, v.toLongLong());
                break;
            case QMetaType::Double:
                sqlite3_bind_double(stmt, i + 1, v.toDouble());
                break;
            default: {
                const QByteArray text = v.toString().toUtf8();
                // SQLITE_TRANSIENT makes SQLite take its own copy, needed because text is
                // destroyed before the statement is stepped.
                sqlite3_bind_text(stmt, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            }
            }
        }
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            // Asking for text makes SQLite convert the value, a cost that stepping alone would not
            // include.
            for (int col = 0, n = sqlite3_column_count(stmt); col < n; ++col)
                (void)sqlite3_column_text(stmt, col);
            ++m_rows;
        }
        const bool ok = rc == SQLITE_DONE;
        if (!ok)
            fail(s, sqlite3_errmsg(lite()));
        // The reset makes the cached statement ready to run again and ends its hold on the
        // database; clearing the bindings keeps these values out of the next run.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return ok;
    }

    // `?` markers outside quotes become $1, $2, ...
    static QByteArray numbered(const QString &sql)
    {
        QString out = sql;
        QList<qsizetype> at;
        needs_detail::outsideQuotes(sql, [&](qsizetype i, int) {
            if (sql.at(i) == u'?')
                at.append(i);
        });
        // Replacing from the last marker back keeps the earlier positions valid as the text grows.
        // In "a = ? AND b = ?" the markers are at 4 and 14: $2 is written at 14 first, then $1 at
        // 4.
        for (qsizetype k = at.size(); k-- > 0;)
            out.replace(at.at(k), 1, u'$' + QString::number(k + 1));
        return out.toUtf8();
    }

    // A read or write the program runs as a prepared statement; transaction control and session
    // settings go as they are.
    static bool preparable(const QString &sql)
    {
        const QString head = sql.trimmed().section(u' ', 0, 0).toUpper();
        return head == u"SELECT" || head == u"WITH" || head == u"INSERT" || head == u"UPDATE" || head == u"DELETE"
               || head == u"VALUES";
    }

    bool runPostgres(const db::SentStatement &s)
    {
        PGresult *r = nullptr;
        if (!preparable(s.sql)) {
            // Sent as plain text, without the statement's params.
            r = PQexec(pg(), s.sql.toUtf8().constData());
        } else {
            QByteArray name = m_prepared.value(s.sql);
            if (name.isEmpty()) {
                // Names are stored only after a successful prepare, so with two stored the next
                // one ends in 3.
                name = "surgivant_replay_" + QByteArray::number(m_prepared.size() + 1);
                // No parameter types are given, so the server infers them from the statement.
                PGresult *p = PQprepare(pg(), name.constData(), numbered(s.sql).constData(), 0, nullptr);
                const bool prepared = PQresultStatus(p) == PGRES_COMMAND_OK;
                PQclear(p);
                if (!prepared)
                    return fail(s, PQerrorMessage(pg()));
                m_prepared.insert(s.sql, name);
            }
            // texts owns the bytes that values points into, so it is filled completely before any
            // pointer is taken and must live until the call returns.
            QList<QByteArray> texts;
            std::vector<const char *> values;
            for (const QVariant &v : s.params)
                texts.append(v.isNull() ? QByteArray() : v.toString().toUtf8());
            // An empty QByteArray still yields a valid pointer to an empty string, so NULL needs
            // its own nullptr to stay distinct from empty text.
            for (int i = 0; i < s.params.size(); ++i)
                values.push_back(s.params.at(i).isNull() ? nullptr : texts.at(i).constData());
            r = PQexecPrepared(pg(), name.constData(), int(values.size()), values.data(), nullptr, nullptr, 0);
        }
        const ExecStatusType status = PQresultStatus(r);
        // A query that finds no rows still reports PGRES_TUPLES_OK; PGRES_COMMAND_OK is for
        // statements that return no row set.
        const bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
        if (ok) {
            for (int row = 0, rows = PQntuples(r); row < rows; ++row)
                for (int col = 0, cols = PQnfields(r); col < cols; ++col)
                    (void)PQgetvalue(r, row, col);
            m_rows += PQntuples(r);
        } else
            fail(s, PQerrorMessage(pg()));
        PQclear(r);
        return ok;
    }

    db::Engine m_engine;
    // A sqlite3 or a PGconn, depending on m_engine; lite() and pg() cast without checking, so each
    // may be used only for its own engine.
    void *m_handle;
    QHash<QString, sqlite3_stmt *> m_sqlite;
    QHash<QString, QByteArray> m_prepared;
    // Reset by each run() and added to by every statement in it.
    int m_rows = 0;
};

// Takes a copy because it sorts. With an even count the upper middle value is returned: 10, 1, 3,
// 2 gives 3. An empty list gives 0.
inline double medianOf(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

} // namespace bench
