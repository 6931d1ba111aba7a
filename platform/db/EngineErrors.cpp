// The engine's errors as the user reads them: a statement past its time-out, a lost link, a database
// another workstation holds.
#include "ConnectionImpl.h"

namespace db {

namespace detail {

// The words a user reads of a database that went away; the driver's own text stays behind them for the
// log. A lost session is opened again by the next action, so that is what the user is told.
DbError lostSession(const DbError &e, const ConnectionSettings &settings)
{
    const QString text = settings.engine == Engine::SQLite
                             ? QStringLiteral("The database file %1 cannot be opened.").arg(settings.sqlitePath)
                             : QStringLiteral("The connection to the database server was lost. The next action connects "
                                              "again.");
    return DbError(text, e.code(), e.statement(), ErrorKind::LostConnection, e.detail().isEmpty() ? e.message() : e.detail());
}

} // namespace detail

void Connection::Impl::fail(const QSqlError &error, const QString &statement)
{
    throw classify(dialect.error(error, statement));
}

DbError Connection::Impl::classify(const DbError &e)
{
    const QString seconds = QString::number(commandTimeoutMs / 1000);
    if (lastOutcome == StatementWatch::Outcome::Abandoned)
        return DbError(QStringLiteral("The database did not answer within %1 seconds. The connection to it was "
                                      "closed; it is opened again with the next action.")
                           .arg(seconds),
                       e.code(), e.statement(), ErrorKind::Timeout);
    if (lastOutcome == StatementWatch::Outcome::Cancelled)
        return DbError(QStringLiteral("The database did not answer within %1 seconds; the statement was "
                                      "cancelled.")
                           .arg(seconds),
                       e.code(), e.statement(), ErrorKind::Timeout, e.message());
    if (e.kind() == ErrorKind::LostConnection) {
        lost = true;
        return detail::lostSession(e, settings);
    }
    if (e.kind() == ErrorKind::Busy)
        return DbError(QStringLiteral("The database is busy: another workstation is changing it. Please try "
                                      "again in a moment. (%1)")
                           .arg(e.message()),
                       e.code(), e.statement(), ErrorKind::Busy);
    return e;
}

} // namespace db
