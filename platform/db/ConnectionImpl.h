#pragma once

// What one connection keeps of its session, shared by the files that carry its jobs: Connection.cpp (the
// statements), SessionOpening.cpp, SqliteSession.cpp, PostgresSession.cpp, EngineErrors.cpp,
// FaultSeam.cpp and AnswerWatch.cpp. Only for this module.

#include "Connection.h"
#include "DbError.h"
#include "OpenStream.h"
#include "ProcedureRegistry.h"
#include "SqlText.h"
#include "StatementCache.h"
#include "StatementWatch.h"
#include "Transaction.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlError>

#include <optional>
#include <unordered_map>

#include <libpq-fe.h>
#include <sqlite3.h>

namespace db {

namespace detail {

// A value as both engines bind it: a flag as 0 or 1, dates and times as the dialect's text.
QVariant bindable(const QVariant &v);
// Null as Qt's drivers take it: a null text or null bytes bind as NULL, as on every other path.
bool boundNull(const QVariant &v);
// The words a user reads of a database that went away.
DbError lostSession(const DbError &e, const ConnectionSettings &settings);
sqlite3 *sqliteHandle(const QSqlDatabase &database);
// True while a benchmark watches what some connection's statements answered.
bool answersWatched();
void tellReadAnswer(const Connection *connection, const ResultSet &answer);

} // namespace detail

struct Connection::Impl
{
    explicit Impl(const ConnectionSettings &s);

    ConnectionSettings settings;
    Dialect dialect;
    QString name;
    QSqlDatabase db;
    std::shared_ptr<ProcedureRegistry> procedures;
    QString currentDatabase = QStringLiteral("STATION");
    QDateTime fixedNow;
    QString workstation;
    int transactionDepth = 0;
    QList<detail::OpenStream *> streams;

    // Prepared statements by their text, ready to run again.
    StatementCache statementCache;

    // On PostgreSQL a write goes to libpq itself as a prepared statement with its values bound: Qt's
    // driver would send every run as EXECUTE with the values written into a text the server parses
    // again. The names belong to the session.
    QHash<QString, QByteArray> pgPrepared;
    int pgPreparedCount = 0;
    static bool isPlainWrite(const QString &sql)
    {
        const QStringView text = QStringView(sql).trimmed();
        const QStringView head = text.left(text.indexOf(u' '));
        return head.compare(QLatin1String("INSERT"), Qt::CaseInsensitive) == 0
               || head.compare(QLatin1String("UPDATE"), Qt::CaseInsensitive) == 0
               || head.compare(QLatin1String("DELETE"), Qt::CaseInsensitive) == 0;
    }
    PGconn *pgConnection() const;
    DbError pgError(PGconn *pg, PGresult *result, const QString &statement) const;
    // Runs the write `mapped` (values bound) and gives the rows it touched, and the first column of its
    // first row in `returned` when asked for.
    int pgWrite(const QString &mapped, const Params &params, const QString &statement, QVariant *returned);

    // On SQLite a write, and a read taken whole, go to the engine's C API too: Qt's driver names every
    // placeholder and copies every value on each run, which costs a save of many lines and a list more
    // than the engine's own work. Values bind and read as that driver binds and reads them, so that
    // what is stored, compared and shown stays the same.
    std::unordered_map<QString, sqlite3_stmt *> sqlitePrepared;
    void forgetSqliteStatements();
    // Makes the folding function known and sets the wait for another workstation's lock; false when
    // the session cannot be used.
    bool startSqliteSession();
    // The kept statement of `mapped`, with `params` bound.
    sqlite3_stmt *sqliteStatement(const QString &mapped, const Params &params, const QString &statement);
    int sqliteWrite(const QString &mapped, const Params &params, const QString &statement, QVariant *returned);
    // Runs `stmt` to its end, `row` called at each row it answers.
    template<class Row>
    void sqliteSteps(sqlite3_stmt *stmt, const QString &statement, Row &&row);
    // Every row of a read, as Qt's driver would give them.
    ResultSet sqliteRead(const QString &mapped, const Params &params, const QString &statement);

    // What a statement's text holds and how it reads on the engine, by its text: a statement that comes
    // back is not taken apart again.
    struct Analysed
    {
        int placeholders = 0;
        bool secondStatement = false;
        QString mapped; // with the server's own clock
        bool plainWrite = false;
    };
    std::unordered_map<QString, Analysed> analysed;
    const Analysed &analyse(const QString &sql)
    {
        if (const auto it = analysed.find(sql); it != analysed.end())
            return it->second;
        if (analysed.size() >= 512)
            analysed.clear();
        Analysed a{sqltext::placeholderCount(sql), sqltext::hasSecondStatement(sql), dialect.mapStatement(sql),
                   isPlainWrite(sql)};
        return analysed.emplace(sql, std::move(a)).first->second;
    }
    QString mapStatement(const QString &sql)
    {
        return fixedNow.isValid() ? dialect.mapStatement(sql, fixedNow) : analyse(sql).mapped;
    }

    int statements = 0;
    Steps transactionSteps = Steps::Recoverable;
    bool transactionFailed = false;
    // The answers of RepeatedReads scopes, by statement and values.
    QList<RepeatedReads *> repeatedReadScopes;
    std::unordered_map<QString, ResultSet> answered;
    // What OneAction scopes keep: the clock's one reading and the standing reads' answers.
    QList<OneAction *> actionScopes;
    QDateTime actionNow;
    std::unordered_map<QString, ResultSet> standing;
    static QString answerKey(const QString &mapped, const Params &params)
    {
        QString key = mapped;
        for (const QVariant &v : params) {
            const QVariant b = detail::bindable(v);
            key += QChar(0) + (b.isNull() ? QStringLiteral("N") : QString::number(b.typeId()) + u':' + b.toString());
        }
        return key;
    }
    StatementObserver observer;
    void observe(const QString &mapped, const Params &params)
    {
        if (!observer)
            return;
        Params bound;
        bound.reserve(params.size());
        for (const QVariant &v : params)
            bound.append(detail::bindable(v));
        observer({mapped, bound});
    }
    int faultAt = 0; // the statement number that fails; 0: none
    QString faultText; // or the text of the statement that fails; empty: none
    Fault fault = Fault::Once;
    ErrorKind faultKind = ErrorKind::Other;
    FaultPoint faultPoint = FaultPoint::BeforeEngine;
    // A fault that strikes once the engine has run the statement now under way.
    std::optional<DbError> faultAfter;

    // The server's process of this session and the name the session goes by there (PostgreSQL), so
    // that a later session can find that very process and no other that took its number since.
    qint64 sessionProcess = 0;
    QString sessionName;
    qint64 abandonedProcess = 0;
    QString abandonedName;

    // Set when the engine reports the link gone (or a hung statement was given up): the next
    // statement outside a transaction opens a new session first.
    bool lost = false;
    std::function<void(Connection &)> sessionSetupOfCaller;
    int commandTimeoutMs = Connection::DefaultCommandTimeoutSeconds * 1000;
    StatementWatch watch;
    StatementWatch::Outcome lastOutcome = StatementWatch::Outcome::InTime;
    // Since when a write of this session waits for another workstation's lock on the embedded file.
    QElapsedTimer lockWait;

    // The fault seam's verdict on statement `n`: throws the fault that strikes before the engine; gives
    // the one that strikes once the engine has run it, or none.
    std::optional<DbError> injectedFault(int n, const QString &statement);

    // Opens the engine's session; false with the engine's error when it cannot.
    bool openEngine(QSqlError *error);
    // Reads what the server of a new PostgreSQL session is: its identity, and whether it takes writes.
    bool readServer(QSqlError *error);
    // The database of the last session, the same whichever address reached it: the cluster's own
    // identifier (which a streaming standby shares with its primary and keeps when promoted) and the
    // database's; on SQLite the file itself.
    QString identity;
    // Why the server of the session just opened takes no writes; empty when it takes them.
    QString readOnly;
    void closeEngine();
    QStringList sessionSetup() const;

    // Runs one call into the engine under the statement time-out, with the wait shown.
    template<class Call>
    bool watched(Call &&call)
    {
        detail::waitStarted();
        watch.begin(commandTimeoutMs);
        const auto finish = [this] {
            lastOutcome = watch.end();
            detail::waitEnded();
            if (lastOutcome == StatementWatch::Outcome::Abandoned)
                lost = true;
        };
        bool ok = false;
        try {
            ok = call();
        } catch (const DbError &e) {
            finish();
            faultAfter.reset();
            throw classify(e);
        }
        finish();
        const std::optional<DbError> after = std::exchange(faultAfter, std::nullopt);
        if (ok && after) {
            if (after->kind() == ErrorKind::LostConnection)
                lost = true;
            throw *after;
        }
        return ok;
    }

    [[noreturn]] void fail(const QSqlError &error, const QString &statement);
    // The engine's error as the user should read it: a statement past its time-out, a lost link, a
    // database another workstation holds.
    DbError classify(const DbError &e);
};

} // namespace db
