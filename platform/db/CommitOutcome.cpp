/*
 * Commits a transaction and, when a lost link or a time-out leaves the result open, asks the
 * database in a new session what became of it.
 */
#include "CommitOutcome.h"

#include "Connection.h"
#include "DbError.h"
#include "Transaction.h"

#include <QtGlobal>

namespace db {

CommitResult commitOrLookUp(Transaction &tx, Connection &connection, const std::function<bool(Connection &)> &lookUp)
{
    try {
        tx.commit();
        return {};
    } catch (const DbError &e) {
        // A savepoint's release decides nothing: the outer transaction still stands or falls whole.
        if ((e.kind() != ErrorKind::LostConnection && e.kind() != ErrorKind::Timeout) || tx.isSavepoint())
            throw;
    }
    // Notes the old session's server process and name, which settleAbandonedSession() needs to end
    // that process after reconnecting.
    connection.abandonSession();
    tx.rollback();
    try {
        connection.settleAbandonedSession();
        return {lookUp(connection) ? CommitOutcome::Committed : CommitOutcome::RolledBack, true};
    } catch (const DbError &e) {
        qWarning("The outcome of an unanswered commit cannot be looked up: %s", e.what());
        return {CommitOutcome::Unknown, true};
    }
}

} // namespace db
