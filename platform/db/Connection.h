#pragma once

#include "ConnectionSettings.h"
#include "DbError.h"
#include "Dialect.h"
#include "ResultSet.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class QSqlQuery;

namespace db {

class ProcedureRegistry;
struct DatabaseFunction;
namespace detail {
class OpenStream;
}

using Params = QVariantList;

// Told when a connect to a database fails, and when one succeeds again after a failure (the status bar
// says so); nullptr: nobody. Called on the thread that connected.
void setServerAnswerObserver(std::function<void(bool answering)> observer);

// One statement as the engine received it: its text after the names were mapped, and the values bound.
struct SentStatement
{
    QString sql;
    Params params;
};
using StatementObserver = std::function<void(const SentStatement &)>;

enum class Steps;

// How the fault seam fails statements: the k-th only, or the k-th and every one after it.
enum class Fault { Once, FromThenOn };
// Where the fault seam fails a statement: before it reaches the engine, so nothing of it is done, or
// once the engine has carried it out, as when the answer to a COMMIT the server made is lost.
enum class FaultPoint { BeforeEngine, AfterEngine };

class Transaction;
struct CommitResult;

// The one connection to the hospital database. Statements are written with the hospital's qualified
// names and `?` placeholders; every value travels bound, never inside the text. Each call runs one
// statement; a failure throws DbError with the driver's message, its code, the statement and its kind.
// A session the engine reports lost is opened again by the next statement outside a transaction; no
// statement waits longer than the command time-out, nor a write on SQLite longer than the busy time-out
// for another workstation's lock. A server that let a connect wait and fail is only given a short connect
// for UnansweredRetrySeconds: while it leaves that unanswered too, connects fail with the same error; the
// first one it answers goes through. A lost or silent server is told in the program's words, never the
// driver's (DbError::detail keeps those). A server that takes no writes (a standby) is refused when a
// session opens, with ErrorKind::Permission, and nothing is done on it.
class Connection
{
public:
    static constexpr int DefaultCommandTimeoutSeconds = 30;
    static constexpr int BusyTimeoutSeconds = 5;
    static constexpr int UnansweredRetrySeconds = 5;
    // How long a held-back server is given to answer a connect: one that is there answers in milliseconds.
    static constexpr int UnansweredProbeMs = 500;

    explicit Connection(const ConnectionSettings &settings);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    const ConnectionSettings &settings() const;
    const Dialect &dialect() const;
    Engine engine() const { return dialect().engine(); }

    // A read. Client rows by default, so that other statements may run while they are read; a
    // Forward cursor streams a large read, and is read to its end into memory before another
    // statement runs on this connection.
    ResultSet query(const QString &sql, const Params &params = {}, Cursor cursor = Cursor::Client);
    // Runs one insert, update or delete and gives the number of rows it touched.
    int execute(const QString &sql, const Params &params = {});
    // The first column of the first row, or a Null variant when there is no row.
    QVariant scalar(const QString &sql, const Params &params = {});
    // A read of what the action never changes itself (the user's rights): within a OneAction it is sent
    // once and its answer given again, writes and transactions or not; otherwise the same as query().
    ResultSet standingRead(const QString &sql, const Params &params = {});
    // The identity the last insert on this connection drew.
    qint64 lastIdentity();
    // Runs one insert and gives the key the database drew for its row, in the same round trip.
    qint64 insertReturningKey(const QString &sql, const Params &params, const QString &keyColumn);

    // Calls a stored procedure with positional arguments; its rows come back as a client result set
    // (empty when it returns none). An unknown procedure or a wrong number of arguments fails as the
    // server would.
    ResultSet call(const QString &procedure, const Params &args = {});
    // The number of parameters a procedure of `database` declares (0 when there is none).
    int procParamCount(const QString &database, const QString &procedure) const;

    // Attaches the stored procedures and functions. On SQLite the functions are made known to this
    // connection at once; on PostgreSQL they live in the schema (installFunction).
    void setProcedures(std::shared_ptr<ProcedureRegistry> registry);
    const ProcedureRegistry &procedures() const;
    std::shared_ptr<ProcedureRegistry> sharedProcedures() const;

    // The database a procedure name without a database runs in (`USE` on the server).
    void useDatabase(const QString &database);
    QString currentDatabase() const;

    // Runs a trusted script of several statements (schema steps, demo data): never outside input.
    void executeScript(const QString &script, bool schema = false);

    // The server clock. Tests may fix it; GETDATE() in statements then gives the fixed time too. Within
    // a OneAction, the first reading serves every later call.
    QDateTime serverNow();
    void setFixedServerTime(const QDateTime &t);
    QDateTime fixedServerTime() const;

    // Seconds a statement may run (0: no limit): past them the client cancels it, and gives up a server
    // that does not answer the cancel either (the connection is then opened again by the next statement).
    void setCommandTimeout(int seconds);
    int commandTimeout() const;

    // True from a lost session until the next statement has opened a new one.
    bool isLost() const;

    // Which database the last session reached, whatever address reached it: the same for a streaming
    // standby and its primary, before and after it is promoted, and for one file under any of its names;
    // another for any other database.
    QString databaseIdentity() const;

    // The workstation this connection speaks for, as the server sees it: the host name unless one is
    // set. The database keeps a station's scratch rows apart by it.
    QString workstationName() const;
    void setWorkstationName(const QString &name);

    // Creates a database function in the schema (PostgreSQL); SQLite functions live in the connection
    // and need no installing. installFunctions() does it for every function of the registry.
    void installFunction(const DatabaseFunction &function);
    void installFunctions();

    // Runs `setup` on this connection now, and again on each session opened after a lost one: what
    // lives with the session rather than in the database (SQLite's temporary triggers).
    void setSessionSetup(std::function<void(Connection &)> setup);

    // True when `database`..`table` exists. A read of the catalogue only.
    bool tableExists(const QString &database, const QString &table);

    int transactionDepth() const;

    // Test seam: the k-th statement from now (1 = the next) fails with a database error of `kind`
    // before it reaches the engine; with Fault::FromThenOn every later statement fails as well.
    void failStatement(int k, Fault fault = Fault::Once, ErrorKind kind = ErrorKind::Other);
    // The next statement whose text is `statement` (for example "COMMIT"), however many come before
    // it, fails with `kind` at `point`; with Fault::FromThenOn every later one fails before the engine.
    void failStatement(const QString &statement, ErrorKind kind, FaultPoint point, Fault fault = Fault::Once);
    void clearFault();
    // Statements sent since the connection opened (transaction statements included, roll-backs not).
    int statementCount() const;
    // Sees every counted statement as it goes to the engine (benchmarks replay them on the bare engine).
    void setStatementObserver(StatementObserver observer);
    // The engine's own session (sqlite3* or PGconn*), for timing the bare engine on the same session.
    void *engineHandle() const;

private:
    friend class Transaction;
    friend class RepeatedReads;
    friend class OneAction;
    friend class detail::OpenStream;
    friend CommitResult commitOrLookUp(Transaction &tx, Connection &connection,
                                       const std::function<bool(Connection &)> &lookUp);
    // Rolling back is how a failure is undone: the fault seam never fails it, nor counts it.
    enum class Recovery { No, Yes };
    void exec(const QString &plainSql, Recovery recovery = Recovery::No); // no parameters, no mapping
    void beforeStatement(const QString &statement, Recovery recovery = Recovery::No);
    // Refuses a second statement in the text and a count of values that is not the markers'.
    void check(const QString &sql, const Params &params);
    void setTransactionDepth(int depth);
    // How the open transaction treats a failed step, and whether one failed (Steps::AllOrNothing).
    void setTransactionSteps(Steps steps);
    Steps transactionSteps() const;
    void markTransactionFailed();
    bool transactionFailed() const;
    void installSqliteFunctions();
    void reconnect();
    void openSession();
    // After a commit left unanswered: forgets the session at once (its transaction with it), and later
    // opens a new one and waits until the server's process of the old one has ended, so that what the
    // new session reads is final.
    void abandonSession();
    void settleAbandonedSession();
    std::unique_ptr<QSqlQuery> prepare(const QString &sql, const Params &params, QString &mapped);

    struct Impl;
    std::unique_ptr<Impl> d;
};

// While one lives, a read this connection has already answered (the same statement with the same values,
// no write since) is answered again from memory instead of the engine: a screen that gathers one patient
// through several components, each reading what it needs, reads each record once. Only for a short,
// read-only pass on the user's thread; any write, transaction or script on the connection forgets every
// answer. Scopes nest; the outermost one ends the memory. A scope may outlive its connection.
class RepeatedReads
{
public:
    explicit RepeatedReads(Connection &connection);
    ~RepeatedReads();
    RepeatedReads(const RepeatedReads &) = delete;
    RepeatedReads &operator=(const RepeatedReads &) = delete;

private:
    friend class Connection;
    Connection *m_connection;
};

// One action of the user on this connection (a save, a posting run, a screen's load): while one lives the
// server clock is read once, and every later serverNow() gives that reading, so that one time stamps every
// row of the action; and each standingRead() is sent once. Scopes nest; the outermost one ends both. A
// scope may outlive its connection.
class OneAction
{
public:
    explicit OneAction(Connection &connection);
    ~OneAction();
    OneAction(const OneAction &) = delete;
    OneAction &operator=(const OneAction &) = delete;

private:
    friend class Connection;
    Connection *m_connection;
};

} // namespace db
