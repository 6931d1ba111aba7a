// The server's side of a connection: writes through libpq as prepared statements with their values
// bound, and what a new session's server is (its identity, and whether it takes writes).
#include "ConnectionImpl.h"
#include "SqlText.h"

#include <QSqlDriver>
#include <QSqlQuery>

#include <vector>

namespace db {

using detail::bindable;
using detail::boundNull;

PGconn *Connection::Impl::pgConnection() const
{
    // The variant holds the PGconn pointer itself, so constData is a pointer to that pointer. The
    // driver keeps ownership; callers must not close the connection.
    const QVariant handle = db.driver()->handle();
    return handle.isValid() ? *static_cast<PGconn *const *>(handle.constData()) : nullptr;
}

DbError Connection::Impl::pgError(PGconn *pg, PGresult *result, const QString &statement) const
{
    // libpq can return no result at all, for instance when memory runs out; the message then comes
    // from the connection and the code stays empty.
    const QString text = QString::fromUtf8(result ? PQresultErrorMessage(result) : PQerrorMessage(pg));
    const QString code = result ? QString::fromUtf8(PQresultErrorField(result, PG_DIAG_SQLSTATE)) : QString();
    // The state of the link decides the error type, whatever the message says.
    const QSqlError::ErrorType type =
        PQstatus(pg) == CONNECTION_BAD ? QSqlError::ConnectionError : QSqlError::StatementError;
    return dialect.error(QSqlError(QStringLiteral("Unable to execute statement"), text, type, code), statement);
}

// Runs a write as a prepared statement, prepared once per `mapped` text and found again through
// `pgPrepared`. Returns the number of rows affected; `returned`, when given, receives the first
// column of the first row.
int Connection::Impl::pgWrite(const QString &mapped, const Params &params, const QString &statement, QVariant *returned)
{
    PGconn *pg = pgConnection();
    QByteArray name = pgPrepared.value(mapped);
    if (name.isEmpty()) {
        int marker = 0;
        // The counter lives outside the lambda, so the numbering runs on from one piece of code to
        // the next: "a = ? AND b = ?" becomes "a = $1 AND b = $2".
        const QString numbered = sqltext::rewriteCode(mapped, [&marker](const QString &code) {
            QString out;
            out.reserve(code.size() + 8);
            for (const QChar ch : code)
                out += ch == u'?' ? u'$' + QString::number(++marker) : QString(ch);
            return out;
        });
        // The counter makes the name new, since the server refuses to prepare a second statement
        // under a name already in use.
        name = "surgivant_w" + QByteArray::number(++pgPreparedCount);
        // No parameter types are given, which leaves the server to infer them from the statement.
        PGresult *prepared = PQprepare(pg, name.constData(), numbered.toUtf8().constData(), 0, nullptr);
        const bool ok = prepared && PQresultStatus(prepared) == PGRES_COMMAND_OK;
        if (!ok) {
            // The error is built first because it reads the result that PQclear frees.
            const DbError e = pgError(pg, prepared, statement);
            PQclear(prepared);
            throw e;
        }
        PQclear(prepared);
        // Remembered only after success, so a statement that failed to prepare is prepared anew
        // next time.
        pgPrepared.insert(mapped, name);
    }
    const qsizetype n = params.size();
    // Owns the bytes that `values` points into, so it must stay unchanged until PQexecPrepared
    // returns.
    QList<QByteArray> texts(n);
    std::vector<const char *> values(n, nullptr);
    std::vector<int> lengths(n, 0);
    std::vector<int> formats(n, 0);
    for (qsizetype i = 0; i < n; ++i) {
        const QVariant v = bindable(params.at(i));
        // The pointer left at nullptr is what libpq sends as NULL; an empty text gets a non-null
        // pointer and stays an empty text.
        if (boundNull(v))
            continue;
        if (v.typeId() == QMetaType::QByteArray) {
            texts[i] = v.toByteArray();
            // Format 1 sends the bytes as they are; the other values go as text, format 0.
            formats[i] = 1;
        } else {
            texts[i] = v.toString().toUtf8();
        }
        values[i] = texts[i].constData();
        lengths[i] = int(texts[i].size());
    }
    PGresult *result = PQexecPrepared(pg, name.constData(), int(n), values.data(), lengths.data(), formats.data(), 0);
    const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    // A write with a RETURNING clause ends with PGRES_TUPLES_OK, a plain one with
    // PGRES_COMMAND_OK.
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        const DbError e = pgError(pg, result, statement);
        PQclear(result);
        throw e;
    }
    // The count arrives as text and is empty for statements that affect no rows, which reads as 0.
    const int rows = QByteArray(PQcmdTuples(result)).toInt();
    // No row and a NULL value both come back as a null variant. The value is copied out before the
    // result is freed.
    if (returned)
        *returned = status == PGRES_TUPLES_OK && PQntuples(result) > 0 && !PQgetisnull(result, 0, 0)
                        ? QVariant(QString::fromUtf8(PQgetvalue(result, 0, 0)))
                        : QVariant();
    PQclear(result);
    return rows;
}

bool Connection::Impl::readServer(QSqlError *error)
{
    QSqlQuery q(db);
    if (!watched([&] {
            return q.exec(QStringLiteral("SELECT (SELECT CAST(system_identifier AS TEXT) FROM pg_control_system()) || '/' "
                                         "|| CAST((SELECT oid FROM pg_database WHERE datname = current_database()) AS TEXT), "
                                         "pg_is_in_recovery(), current_setting('transaction_read_only')"))
                   && q.next();
        })) {
        // Taken before closeEngine ends the session that the query belongs to.
        if (error)
            *error = q.lastError();
        closeEngine();
        return false;
    }
    // Built from the cluster's identifier and the database's oid, not from the address, so one
    // database reached under two host names has one identity.
    identity = QStringLiteral("postgresql:") + q.value(0).toString();
    PGconn *pg = pgConnection();
    const QString server = QStringLiteral("%1 (port %2)").arg(QString::fromUtf8(PQhost(pg)), QString::fromUtf8(PQport(pg)));
    // Cleared first, because a new session may have reached a different server from the last one.
    readOnly.clear();
    // Recovery is tested first: a standby also reports transaction_read_only as "on" and would
    // otherwise get the less exact message.
    if (q.value(1).toBool())
        readOnly = QStringLiteral("The database server %1 is a standby and accepts no writes").arg(server);
    else if (q.value(2).toString() == u"on")
        readOnly = QStringLiteral("The database server %1 accepts no writes (its sessions are read-only)").arg(server);
    return true;
}

} // namespace db
