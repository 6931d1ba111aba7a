#pragma once

#include <functional>

namespace db {

class Connection;
class Transaction;

// How a save's commit ended. A commit the engine refuses throws as ever; one that ends in a lost link
// or a time-out has made the save or not, and only a look at the database tells which.
enum class CommitOutcome { Committed, RolledBack, Unknown };

struct CommitResult
{
    CommitOutcome outcome = CommitOutcome::Committed;
    // The commit went unanswered and the outcome is what the look-up found (or could not find).
    bool lookedUp = false;
};

// Commits `tx`, the outermost transaction of `connection`. When the commit ends in a lost connection or
// a time-out, the connection drops that session, opens a new one once the server has ended the old
// one, and asks `lookUp` on it whether what the transaction wrote stands (true) or not (false);
// Unknown when the database cannot be asked. Nothing is ever run again here.
CommitResult commitOrLookUp(Transaction &tx, Connection &connection, const std::function<bool(Connection &)> &lookUp);

} // namespace db
