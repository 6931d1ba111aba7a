#include "Connection.h"
#include "AnswerWatch.h"
#include "DbError.h"
#include "OpenStream.h"
#include "ProcedureRegistry.h"
#include "SqlText.h"
#include "StatementWatch.h"
#include "Transaction.h"

#include <QAtomicInt>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <unordered_map>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <chrono>
#include <optional>
#include <thread>

#include <libpq-fe.h>
#include <poll.h>
#include <sqlite3.h>

namespace db {

namespace {

QAtomicInt connectionCounter;

QVariant bindable(const QVariant &v)
{
    if (v.isNull())
        return v;
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    case QMetaType::QDateTime:
        return Dialect::dateTimeText(v.toDateTime());
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    default:
        return v;
    }
}

// Null as Qt's drivers take it: a null text or null bytes bind as NULL, as on every other path.
bool boundNull(const QVariant &v)
{
    if (v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString *>(v.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray *>(v.constData())->isNull();
    default:
        return false;
    }
}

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

// A write's wait for another workstation's lock on the embedded file, up to the busy time-out. The
// engine's own wait sleeps ever longer, a tenth of a second at a time after a few tries, so a workstation
// that found the file locked a few times slept through the moments it was free while newer arrivals took
// it: at twenty workstations a booking waited seconds, and some waits ran out. Looking again every half
// millisecond hands the lock on within that time of its release.
int waitForLock(void *since, int attempt)
{
    auto *waited = static_cast<QElapsedTimer *>(since);
    if (attempt == 0)
        waited->start();
    if (waited->elapsed() >= Connection::BusyTimeoutSeconds * 1000)
        return 0;
    std::this_thread::sleep_for(std::chrono::microseconds(500));
    return 1;
}

// A registered function evaluated inside SQLite: its body runs on the same connection.
struct SqliteFunction
{
    sqlite3 *handle;
    QByteArray sql;
};

void runSqliteFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    auto *f = static_cast<SqliteFunction *>(sqlite3_user_data(context));
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(f->handle, f->sql.constData(), int(f->sql.size()), &stmt, nullptr) != SQLITE_OK) {
        sqlite3_result_error(context, sqlite3_errmsg(f->handle), -1);
        return;
    }
    for (int i = 0; i < argc && i < sqlite3_bind_parameter_count(stmt); ++i)
        sqlite3_bind_value(stmt, i + 1, argv[i]);
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW)
        sqlite3_result_value(context, sqlite3_column_value(stmt, 0));
    else if (rc == SQLITE_DONE)
        sqlite3_result_null(context);
    else
        sqlite3_result_error(context, sqlite3_errmsg(f->handle), -1);
    sqlite3_finalize(stmt);
}

void destroySqliteFunction(void *p)
{
    delete static_cast<SqliteFunction *>(p);
}

// The folding that case-blind searches compare (Dialect::folded): lower case in every script, and σ
// for a final ς, as the server's side does it.
void foldText(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto *text = reinterpret_cast<const char16_t *>(sqlite3_value_text16(argv[0]));
    const int bytes = sqlite3_value_bytes16(argv[0]);
    QString folded = QString::fromUtf16(text, bytes / 2).toLower();
    folded.replace(QChar(0x03C2), QChar(0x03C3));
    sqlite3_result_text16(context, folded.utf16(), int(folded.size() * 2), SQLITE_TRANSIENT);
}

sqlite3 *sqliteHandle(const QSqlDatabase &database)
{
    const QVariant v = database.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        throw DbError(QStringLiteral("The SQLite driver gives no handle for database functions."), QStringLiteral("S1000"));
    return *static_cast<sqlite3 *const *>(v.constData());
}

// "$1" in a function body becomes "?1", SQLite's numbered parameter.
QString numberedParameters(const QString &body)
{
    static const QRegularExpression dollar(QStringLiteral("\\$(\\d+)"));
    return sqltext::rewriteCode(body, [](const QString &code) {
        QString c = code;
        return c.replace(dollar, QStringLiteral("?\\1"));
    });
}

} // namespace

struct Connection::Impl
{
    explicit Impl(const ConnectionSettings &s)
        : settings(s)
        , dialect(s.engine)
        , name(QStringLiteral("surgivant-%1").arg(connectionCounter.fetchAndAddRelaxed(1)))
        , procedures(std::make_shared<ProcedureRegistry>())
    {
    }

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

    // Prepared statements by their text, ready to run again: a statement that comes back is one round
    // trip to the server with its plan kept, not three. One in use is out of the cache, so a statement
    // run inside another of the same text prepares its own.
    static constexpr int cachedStatements = 64;
    std::unordered_map<QString, std::unique_ptr<QSqlQuery>> statementCache;
    QStringList statementOrder; // least recently used first

    std::unique_ptr<QSqlQuery> takeStatement(const QString &mapped)
    {
        if (const auto it = statementCache.find(mapped); it != statementCache.end()) {
            std::unique_ptr<QSqlQuery> q = std::move(it->second);
            statementCache.erase(it);
            statementOrder.removeOne(mapped);
            return q;
        }
        return nullptr;
    }
    void keepStatement(const QString &mapped, std::unique_ptr<QSqlQuery> q)
    {
        q->finish();
        if (statementCache.count(mapped))
            return; // the same text ran inside itself: one copy is enough
        statementCache.emplace(mapped, std::move(q));
        statementOrder.append(mapped);
        while (statementOrder.size() > cachedStatements)
            statementCache.erase(statementOrder.takeFirst());
    }
    void forgetStatements()
    {
        statementCache.clear();
        statementOrder.clear();
    }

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
    PGconn *pgConnection() const
    {
        const QVariant handle = db.driver()->handle();
        return handle.isValid() ? *static_cast<PGconn *const *>(handle.constData()) : nullptr;
    }
    DbError pgError(PGconn *pg, PGresult *result, const QString &statement) const
    {
        const QString text = QString::fromUtf8(result ? PQresultErrorMessage(result) : PQerrorMessage(pg));
        const QString code = result ? QString::fromUtf8(PQresultErrorField(result, PG_DIAG_SQLSTATE)) : QString();
        const QSqlError::ErrorType type =
            PQstatus(pg) == CONNECTION_BAD ? QSqlError::ConnectionError : QSqlError::StatementError;
        return dialect.error(QSqlError(QStringLiteral("Unable to execute statement"), text, type, code), statement);
    }
    // Runs the write `mapped` (values bound) and gives the rows it touched, and the first column of its
    // first row in `returned` when asked for.
    int pgWrite(const QString &mapped, const Params &params, const QString &statement, QVariant *returned);

    // On SQLite a write, and a read taken whole, go to the engine's C API too: Qt's driver names every
    // placeholder and copies every value on each run, which costs a save of many lines and a list more
    // than the engine's own work. Values bind and read as that driver binds and reads them, so that
    // what is stored, compared and shown stays the same.
    std::unordered_map<QString, sqlite3_stmt *> sqlitePrepared;
    void forgetSqliteStatements()
    {
        for (const auto &[text, stmt] : sqlitePrepared)
            sqlite3_finalize(stmt);
        sqlitePrepared.clear();
    }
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
            const QVariant b = bindable(v);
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
            bound.append(bindable(v));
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

    // True when the fault seam fails statement `n`; a statement named by its text fixes the count there.
    bool faultStrikes(int n, const QString &statement)
    {
        if (!faultText.isEmpty() && statement.compare(faultText, Qt::CaseInsensitive) == 0) {
            faultText.clear();
            faultAt = n;
        }
        return faultAt > 0 && (n == faultAt || (fault == Fault::FromThenOn && n > faultAt));
    }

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

    [[noreturn]] void fail(const QSqlError &error, const QString &statement)
    {
        throw classify(dialect.error(error, statement));
    }

    // The engine's error as the user should read it: a statement past its time-out, a lost link, a
    // database another workstation holds.
    DbError classify(const DbError &e)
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
            return lostSession(e, settings);
        }
        if (e.kind() == ErrorKind::Busy)
            return DbError(QStringLiteral("The database is busy: another workstation is changing it. Please try "
                                          "again in a moment. (%1)")
                               .arg(e.message()),
                           e.code(), e.statement(), ErrorKind::Busy);
        return e;
    }
};

int Connection::Impl::pgWrite(const QString &mapped, const Params &params, const QString &statement, QVariant *returned)
{
    PGconn *pg = pgConnection();
    QByteArray name = pgPrepared.value(mapped);
    if (name.isEmpty()) {
        int marker = 0;
        const QString numbered = sqltext::rewriteCode(mapped, [&marker](const QString &code) {
            QString out;
            out.reserve(code.size() + 8);
            for (const QChar ch : code)
                out += ch == u'?' ? u'$' + QString::number(++marker) : QString(ch);
            return out;
        });
        name = "surgivant_w" + QByteArray::number(++pgPreparedCount);
        PGresult *prepared = PQprepare(pg, name.constData(), numbered.toUtf8().constData(), 0, nullptr);
        const bool ok = prepared && PQresultStatus(prepared) == PGRES_COMMAND_OK;
        if (!ok) {
            const DbError e = pgError(pg, prepared, statement);
            PQclear(prepared);
            throw e;
        }
        PQclear(prepared);
        pgPrepared.insert(mapped, name);
    }
    const qsizetype n = params.size();
    QList<QByteArray> texts(n);
    std::vector<const char *> values(n, nullptr);
    std::vector<int> lengths(n, 0);
    std::vector<int> formats(n, 0);
    for (qsizetype i = 0; i < n; ++i) {
        const QVariant v = bindable(params.at(i));
        if (boundNull(v))
            continue;
        if (v.typeId() == QMetaType::QByteArray) {
            texts[i] = v.toByteArray();
            formats[i] = 1;
        } else {
            texts[i] = v.toString().toUtf8();
        }
        values[i] = texts[i].constData();
        lengths[i] = int(texts[i].size());
    }
    PGresult *result = PQexecPrepared(pg, name.constData(), int(n), values.data(), lengths.data(), formats.data(), 0);
    const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        const DbError e = pgError(pg, result, statement);
        PQclear(result);
        throw e;
    }
    const int rows = QByteArray(PQcmdTuples(result)).toInt();
    if (returned)
        *returned = status == PGRES_TUPLES_OK && PQntuples(result) > 0 && !PQgetisnull(result, 0, 0)
                        ? QVariant(QString::fromUtf8(PQgetvalue(result, 0, 0)))
                        : QVariant();
    PQclear(result);
    return rows;
}

namespace {

int bindSqlite(sqlite3_stmt *stmt, int position, const QVariant &value)
{
    const QVariant v = bindable(value);
    if (boundNull(v))
        return sqlite3_bind_null(stmt, position);
    switch (v.typeId()) {
    case QMetaType::QByteArray: {
        const QByteArray *bytes = static_cast<const QByteArray *>(v.constData());
        return sqlite3_bind_blob(stmt, position, bytes->constData(), int(bytes->size()), SQLITE_TRANSIENT);
    }
    case QMetaType::Int:
    case QMetaType::Bool:
        return sqlite3_bind_int(stmt, position, v.toInt());
    case QMetaType::Double:
        return sqlite3_bind_double(stmt, position, v.toDouble());
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(stmt, position, v.toLongLong());
    case QMetaType::QString: {
        const QString *text = static_cast<const QString *>(v.constData());
        return sqlite3_bind_text16(stmt, position, text->utf16(), int(text->size() * sizeof(QChar)), SQLITE_TRANSIENT);
    }
    default: {
        const QString text = v.toString();
        return sqlite3_bind_text16(stmt, position, text.utf16(), int(text.size() * sizeof(QChar)), SQLITE_TRANSIENT);
    }
    }
}

DbError sqliteError(const Dialect &dialect, sqlite3 *handle, const QString &driverText, const QString &statement)
{
    return dialect.error(QSqlError(driverText, QString::fromUtf8(sqlite3_errmsg(handle)), QSqlError::StatementError,
                                   QString::number(sqlite3_extended_errcode(handle))),
                         statement);
}

} // namespace

sqlite3_stmt *Connection::Impl::sqliteStatement(const QString &mapped, const Params &params, const QString &statement)
{
    sqlite3 *handle = sqliteHandle(db);
    sqlite3_stmt *stmt = nullptr;
    if (const auto it = sqlitePrepared.find(mapped); it != sqlitePrepared.end()) {
        stmt = it->second;
    } else {
        // Texts built with values of their own (lists, table names) come and go: the kept ones stay few.
        if (sqlitePrepared.size() >= 256)
            forgetSqliteStatements();
        const QByteArray text = mapped.toUtf8();
        if (sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK) {
            const DbError e = sqliteError(dialect, handle, QStringLiteral("Unable to execute statement"), statement);
            sqlite3_finalize(stmt);
            throw e;
        }
        sqlitePrepared.emplace(mapped, stmt);
    }
    for (qsizetype i = 0; i < params.size(); ++i)
        if (bindSqlite(stmt, int(i + 1), params.at(i)) != SQLITE_OK) {
            const DbError e = sqliteError(dialect, handle, QStringLiteral("Unable to bind parameters"), statement);
            sqlite3_clear_bindings(stmt);
            throw e;
        }
    return stmt;
}

namespace {

// Puts a statement back to its start however its run ends, ready for the next one.
struct SqliteReset
{
    sqlite3_stmt *stmt;
    ~SqliteReset()
    {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

// A value as Qt's driver reads it: whole numbers as 64 bits, reals as doubles, NULL as a null text.
QVariant sqliteValue(sqlite3_stmt *stmt, int i)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, i)), sqlite3_column_bytes(stmt, i));
    case SQLITE_INTEGER:
        return qint64(sqlite3_column_int64(stmt, i));
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt, i);
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    default:
        return QString(reinterpret_cast<const QChar *>(sqlite3_column_text16(stmt, i)),
                       sqlite3_column_bytes16(stmt, i) / qsizetype(sizeof(QChar)));
    }
}

} // namespace

template<class Row>
void Connection::Impl::sqliteSteps(sqlite3_stmt *stmt, const QString &statement, Row &&row)
{
    for (;;) {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE)
            return;
        if (rc != SQLITE_ROW)
            throw sqliteError(dialect, sqliteHandle(db), QStringLiteral("Unable to fetch row"), statement);
        row();
    }
}

int Connection::Impl::sqliteWrite(const QString &mapped, const Params &params, const QString &statement, QVariant *returned)
{
    sqlite3_stmt *stmt = sqliteStatement(mapped, params, statement);
    const SqliteReset reset{stmt};
    if (returned)
        *returned = QVariant();
    bool first = true;
    sqliteSteps(stmt, statement, [&] {
        if (first && returned && sqlite3_column_type(stmt, 0) != SQLITE_NULL)
            *returned = qint64(sqlite3_column_int64(stmt, 0));
        first = false;
    });
    return sqlite3_changes(sqliteHandle(db));
}

ResultSet Connection::Impl::sqliteRead(const QString &mapped, const Params &params, const QString &statement)
{
    sqlite3_stmt *stmt = sqliteStatement(mapped, params, statement);
    const SqliteReset reset{stmt};
    const int columns = sqlite3_column_count(stmt);
    QStringList names;
    names.reserve(columns);
    for (int i = 0; i < columns; ++i)
        names.append(QString(reinterpret_cast<const QChar *>(sqlite3_column_name16(stmt, i))).remove(u'"'));
    QList<QVariantList> rows;
    sqliteSteps(stmt, statement, [&] {
        QVariantList row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i)
            row.append(sqliteValue(stmt, i));
        rows.append(std::move(row));
    });
    return ResultSet::fromRows(names, std::move(rows), statement, dialect);
}

bool Connection::Impl::openEngine(QSqlError *error)
{
    if (settings.engine == Engine::SQLite) {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(settings.sqlitePath);
    } else {
        db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        sessionName = QStringLiteral("surgivant-") + QUuid::createUuid().toString(QUuid::Id128);
        // Keep-alives and a user time-out notice a server or network that went away while idle or
        // mid-statement; the statement watch bounds a server that is there but does not answer. The
        // address follows whole, so that its own parameters win over these.
        db.setConnectOptions(QStringLiteral("connect_timeout=10 keepalives=1 keepalives_idle=30 keepalives_interval=10 "
                                            "keepalives_count=3 tcp_user_timeout=30000 ")
                             + settings.conninfo() + QStringLiteral(" application_name=") + sessionName);
    }
    if (!db.open()) {
        if (error)
            *error = db.lastError();
        closeEngine();
        return false;
    }
    if (settings.engine == Engine::SQLite) {
        // Indexes are built on the folding function, so it is known before anything touches a table.
        if (sqlite3_create_function_v2(sqliteHandle(db), "surgivant_fold", 1,
                                       SQLITE_UTF16 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr, &foldText,
                                       nullptr, nullptr, nullptr)
            != SQLITE_OK) {
            qWarning("The folding function cannot be registered: %s", sqlite3_errmsg(sqliteHandle(db)));
            closeEngine();
            return false;
        }
        sqlite3_busy_handler(sqliteHandle(db), &waitForLock, &lockWait);
    }
    const QVariant handle = db.driver()->handle();
    void *engineHandle = handle.isValid() ? *static_cast<void *const *>(handle.constData()) : nullptr;
    watch.attach(settings.engine, engineHandle);
    sessionProcess = settings.engine == Engine::PostgreSQL && engineHandle ? PQbackendPID(static_cast<PGconn *>(engineHandle)) : 0;
    if (settings.engine == Engine::SQLite) {
        const QFileInfo file(settings.sqlitePath);
        identity = QStringLiteral("sqlite:") + (file.canonicalFilePath().isEmpty() ? file.absoluteFilePath() : file.canonicalFilePath());
        return true;
    }
    return readServer(error);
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
        if (error)
            *error = q.lastError();
        closeEngine();
        return false;
    }
    identity = QStringLiteral("postgresql:") + q.value(0).toString();
    PGconn *pg = pgConnection();
    const QString server = QStringLiteral("%1 (port %2)").arg(QString::fromUtf8(PQhost(pg)), QString::fromUtf8(PQport(pg)));
    readOnly.clear();
    if (q.value(1).toBool())
        readOnly = QStringLiteral("The database server %1 is a standby and accepts no writes").arg(server);
    else if (q.value(2).toString() == u"on")
        readOnly = QStringLiteral("The database server %1 accepts no writes (its sessions are read-only)").arg(server);
    return true;
}

void Connection::Impl::closeEngine()
{
    // Prepared statements belong to the session that prepared them.
    forgetStatements();
    forgetSqliteStatements();
    pgPrepared.clear();
    watch.detach();
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

QStringList Connection::Impl::sessionSetup() const
{
    if (settings.engine == Engine::SQLite) {
        // SQLite keeps 2 MB of pages by default; a hospital's file is hundreds of megabytes, and the
        // indexes a search walks should stay in memory between searches: a quarter of the file, within
        // 16 and 256 MB.
        const qint64 fileKiB = QFileInfo(settings.sqlitePath).size() / 1024;
        return {QStringLiteral("PRAGMA journal_mode=WAL"), QStringLiteral("PRAGMA synchronous=NORMAL"),
                QStringLiteral("PRAGMA cache_size=-%1").arg(qBound(qint64(16 * 1024), fileKiB / 4, qint64(256 * 1024)))};
    }
    return {QStringLiteral("SET client_min_messages TO WARNING"), QStringLiteral("SET DateStyle TO ISO, MDY")};
}

namespace detail {

OpenStream::OpenStream(Connection *connection) : m_connection(connection)
{
    if (m_connection)
        m_connection->d->streams.append(this);
}

OpenStream::~OpenStream()
{
    release();
}

void OpenStream::release()
{
    if (m_connection)
        m_connection->d->streams.removeOne(this);
    m_connection = nullptr;
}

} // namespace detail

namespace {

// A connect that failed only after this long waited on a server that does not answer; one refused at
// once costs nothing to try again.
constexpr qint64 SlowConnectMs = 1000;

// A failed connect: a refusal of the user or the database in the server's words; a server that cannot be
// reached, or that let the connect wait (`waitedMs`), in the program's.
DbError connectError(const Dialect &dialect, const QSqlError &error, const ConnectionSettings &settings, qint64 waitedMs)
{
    const DbError e = dialect.error(error, settings.toString());
    if (e.kind() != ErrorKind::Other && e.kind() != ErrorKind::LostConnection)
        return e;
    if (settings.engine == Engine::SQLite)
        return lostSession(e, settings);
    const QString text = waitedMs >= SlowConnectMs
                             ? QStringLiteral("The database server is not answering. The next action tries again.")
                             : QStringLiteral("The database server cannot be reached. The next action tries again.");
    return DbError(text, e.code(), e.statement(), ErrorKind::LostConnection, e.message());
}

// True when the server answers a connect within `ms`, with a session or with a refusal: then the real
// connect is worth its wait. Talks to the server with the engine's client alone.
bool answersConnect(const ConnectionSettings &settings, int ms)
{
    if (settings.engine != Engine::PostgreSQL)
        return true;
    PGconn *pg = PQconnectStart((settings.conninfo() + QStringLiteral(" application_name=surgivant-probe")).toUtf8().constData());
    if (!pg)
        return false;
    const QDeadlineTimer deadline(ms);
    PostgresPollingStatusType status = PGRES_POLLING_WRITING;
    while (PQstatus(pg) != CONNECTION_BAD && status != PGRES_POLLING_OK && status != PGRES_POLLING_FAILED) {
        pollfd wait{PQsocket(pg), short(status == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
        const int left = int(deadline.remainingTime());
        if (wait.fd < 0 || left <= 0 || ::poll(&wait, 1, left) <= 0)
            break;
        status = PQconnectPoll(pg);
    }
    const bool answered = PQstatus(pg) == CONNECTION_BAD || status == PGRES_POLLING_OK || status == PGRES_POLLING_FAILED;
    PQfinish(pg);
    return answered;
}

struct ConnectFailure
{
    DbError error;
    QDeadlineTimer retry; // until then a connect to the server fails at once with `error`
};

// By the database's address, for every connection of the program.
QMutex serversMutex;
std::unordered_map<QString, ConnectFailure> failedServers;
std::function<void(bool)> answerObserver;

void tellAnswer(bool answering)
{
    std::function<void(bool)> observer;
    {
        QMutexLocker lock(&serversMutex);
        observer = answerObserver;
    }
    if (observer)
        observer(answering);
}

// The benchmarks' watches on what statements answered, by connection; none in the program itself.
QMutex answerWatchesMutex;
QAtomicInt answerWatchCount;
std::unordered_map<const Connection *, AnswerObserver> answerWatches;

void tellReadAnswer(const Connection *connection, const ResultSet &answer)
{
    if (answerWatchCount.loadRelaxed() == 0)
        return;
    AnswerObserver observer;
    {
        QMutexLocker lock(&answerWatchesMutex);
        if (const auto it = answerWatches.find(connection); it != answerWatches.end())
            observer = it->second;
    }
    if (observer)
        observer(answer);
}

} // namespace

void setAnswerObserver(const Connection &connection, AnswerObserver observer)
{
    QMutexLocker lock(&answerWatchesMutex);
    if (observer)
        answerWatches.insert_or_assign(&connection, std::move(observer));
    else
        answerWatches.erase(&connection);
    answerWatchCount.storeRelaxed(int(answerWatches.size()));
}

void setServerAnswerObserver(std::function<void(bool answering)> observer)
{
    QMutexLocker lock(&serversMutex);
    answerObserver = std::move(observer);
}

void Connection::openSession()
{
    const QString server = d->settings.toString();
    std::optional<DbError> held;
    {
        QMutexLocker lock(&serversMutex);
        const auto it = failedServers.find(server);
        if (it != failedServers.end() && !it->second.retry.hasExpired())
            held = it->second.error;
    }
    // A server held back is only asked briefly, so that an action fails at once while it is away and the
    // first action after it is back goes through.
    if (held && !answersConnect(d->settings, UnansweredProbeMs))
        throw *held;
    QElapsedTimer waited;
    waited.start();
    QSqlError error;
    const bool opened = d->openEngine(&error);
    std::optional<DbError> readOnly;
    if (opened && !d->readOnly.isEmpty()) {
        // Every save would fail there after the user typed it in: nothing is done on such a server.
        readOnly = DbError(d->readOnly + QStringLiteral(", so Surgivant wrote nothing there. Give the primary server in "
                                                        "the database setting, or add target_session_attrs=read-write "
                                                        "to it so that the primary is found among the servers it names."),
                           QStringLiteral("25006"), {}, ErrorKind::Permission);
        d->closeEngine();
    }
    if (!opened) {
        const DbError e = connectError(d->dialect, error, d->settings, waited.elapsed());
        const qint64 hold = waited.elapsed() >= SlowConnectMs ? UnansweredRetrySeconds * 1000LL : 0;
        {
            QMutexLocker lock(&serversMutex);
            failedServers.insert_or_assign(server, ConnectFailure{e, QDeadlineTimer(hold)});
        }
        tellAnswer(false);
        throw e;
    }
    bool failedBefore = false;
    {
        QMutexLocker lock(&serversMutex);
        failedBefore = failedServers.erase(server) > 0;
    }
    if (failedBefore)
        tellAnswer(true);
    if (readOnly)
        throw *readOnly;
}

Connection::Connection(const ConnectionSettings &settings) : d(std::make_unique<Impl>(settings))
{
    openSession();
    for (const QString &statement : d->sessionSetup())
        exec(statement);
}

void Connection::reconnect()
{
    // The engine ended the session with the link, and its transaction with it.
    d->closeEngine();
    openSession();
    for (const QString &statement : d->sessionSetup()) {
        QSqlQuery q(d->db);
        if (!q.exec(statement)) {
            const DbError e = d->dialect.error(q.lastError(), statement);
            d->closeEngine();
            throw lostSession(e, d->settings);
        }
    }
    if (engine() == Engine::SQLite)
        installSqliteFunctions();
    d->lost = false;
    if (d->sessionSetupOfCaller)
        d->sessionSetupOfCaller(*this);
}

void Connection::setSessionSetup(std::function<void(Connection &)> setup)
{
    d->sessionSetupOfCaller = std::move(setup);
    if (d->sessionSetupOfCaller)
        d->sessionSetupOfCaller(*this);
}

void Connection::abandonSession()
{
    d->abandonedProcess = d->sessionProcess;
    d->abandonedName = d->sessionName;
    d->lost = true;
}

void Connection::settleAbandonedSession()
{
    // Closing the old session from this side ends its transaction unless the server is already
    // committing it; a server process that is still at work is ended, and waited for, from the new one.
    reconnect();
    const qint64 process = std::exchange(d->abandonedProcess, 0);
    const QString name = std::exchange(d->abandonedName, QString());
    if (engine() != Engine::PostgreSQL || process == 0)
        return;
    const int waitMs = d->commandTimeoutMs > 0 ? d->commandTimeoutMs / 2 : 10000;
    ResultSet rs = query(QStringLiteral("SELECT pg_terminate_backend(pid, ?) FROM pg_stat_activity "
                                        "WHERE pid = ? AND application_name = ?"),
                         {waitMs, process, name});
    if (rs.next() && !value::flag(rs.value(0)))
        throw DbError(QStringLiteral("The database's process of the lost session did not end within %1 seconds.")
                          .arg(waitMs / 1000.0),
                      QStringLiteral("57014"), QStringLiteral("pg_terminate_backend"), ErrorKind::Timeout);
}

bool Connection::isLost() const
{
    return d->lost;
}

QString Connection::databaseIdentity() const
{
    return d->identity;
}

Connection::~Connection()
{
    for (RepeatedReads *scope : std::as_const(d->repeatedReadScopes))
        scope->m_connection = nullptr;
    for (OneAction *scope : std::as_const(d->actionScopes))
        scope->m_connection = nullptr;
    // Streams still open read what remains while the engine is there to give it.
    for (detail::OpenStream *stream : QList<detail::OpenStream *>(d->streams)) {
        try {
            stream->bufferRest();
        } catch (const DbError &e) {
            qWarning("Reading the rest of a result failed: %s", e.what());
        }
    }
    d->closeEngine();
}

const ConnectionSettings &Connection::settings() const { return d->settings; }
const Dialect &Connection::dialect() const { return d->dialect; }
const ProcedureRegistry &Connection::procedures() const { return *d->procedures; }
std::shared_ptr<ProcedureRegistry> Connection::sharedProcedures() const { return d->procedures; }
QString Connection::currentDatabase() const { return d->currentDatabase; }
void Connection::setFixedServerTime(const QDateTime &t) { d->fixedNow = t; }
QDateTime Connection::fixedServerTime() const { return d->fixedNow; }
QString Connection::workstationName() const
{
    return d->workstation.isEmpty() ? Dialect::workstationName() : d->workstation;
}
void Connection::setWorkstationName(const QString &name) { d->workstation = name; }
int Connection::transactionDepth() const { return d->transactionDepth; }
int Connection::statementCount() const { return d->statements; }
void Connection::setStatementObserver(StatementObserver observer) { d->observer = std::move(observer); }

void *Connection::engineHandle() const
{
    const QVariant handle = d->db.driver()->handle();
    return handle.isValid() ? *static_cast<void *const *>(handle.constData()) : nullptr;
}

void Connection::failStatement(int k, Fault fault, ErrorKind kind)
{
    d->faultAt = k > 0 ? d->statements + k : 0;
    d->faultText.clear();
    d->fault = fault;
    d->faultKind = kind;
    d->faultPoint = FaultPoint::BeforeEngine;
}

void Connection::failStatement(const QString &statement, ErrorKind kind, FaultPoint point, Fault fault)
{
    d->faultAt = 0;
    d->faultText = statement;
    d->fault = fault;
    d->faultKind = kind;
    d->faultPoint = point;
}

void Connection::clearFault()
{
    d->faultAt = 0;
    d->faultText.clear();
}

void Connection::setTransactionDepth(int depth)
{
    d->transactionDepth = depth;
}

void Connection::setTransactionSteps(Steps steps)
{
    d->transactionSteps = steps;
    d->transactionFailed = false;
}

Steps Connection::transactionSteps() const
{
    return d->transactionSteps;
}

void Connection::markTransactionFailed()
{
    d->transactionFailed = true;
}

bool Connection::transactionFailed() const
{
    return d->transactionFailed;
}

RepeatedReads::RepeatedReads(Connection &connection) : m_connection(&connection)
{
    m_connection->d->repeatedReadScopes.append(this);
}

RepeatedReads::~RepeatedReads()
{
    if (!m_connection)
        return;
    m_connection->d->repeatedReadScopes.removeOne(this);
    if (m_connection->d->repeatedReadScopes.isEmpty())
        m_connection->d->answered.clear();
}

OneAction::OneAction(Connection &connection) : m_connection(&connection)
{
    m_connection->d->actionScopes.append(this);
}

OneAction::~OneAction()
{
    if (!m_connection)
        return;
    Connection::Impl &d = *m_connection->d;
    d.actionScopes.removeOne(this);
    if (d.actionScopes.isEmpty()) {
        d.actionNow = QDateTime();
        d.standing.clear();
    }
}

void Connection::beforeStatement(const QString &statement, Recovery recovery)
{
    const QList<detail::OpenStream *> open = d->streams;
    for (detail::OpenStream *stream : open)
        stream->bufferRest();
    if (recovery == Recovery::Yes)
        return;
    const int n = ++d->statements;
    std::optional<DbError> after;
    if (d->faultStrikes(n, statement)) {
        if (d->faultPoint == FaultPoint::AfterEngine && n == d->faultAt) {
            after = DbError(QStringLiteral("Injected fault after statement %1.").arg(n), QStringLiteral("FAULT"), statement,
                            d->faultKind);
        } else {
            if (d->faultKind == ErrorKind::LostConnection)
                d->lost = true;
            throw DbError(QStringLiteral("Injected fault at statement %1.").arg(n), QStringLiteral("FAULT"), statement,
                          d->faultKind);
        }
    }
    if (d->lost) {
        // Work begun in the lost session cannot go on in a new one.
        if (d->transactionDepth > 0)
            throw DbError(QStringLiteral("The connection to the database was lost; the transaction was not saved."),
                          QStringLiteral("08006"), statement, ErrorKind::LostConnection);
        reconnect();
    }
    d->faultAfter = std::move(after);
}

void Connection::exec(const QString &plainSql, Recovery recovery)
{
    // Nothing is left to roll back on a lost session: the engine ended its transaction.
    if (recovery == Recovery::Yes && d->lost)
        return;
    beforeStatement(plainSql, recovery);
    d->answered.clear();
    if (recovery == Recovery::No)
        d->observe(plainSql, {});
    QSqlQuery q(d->db);
    if (!d->watched([&] { return q.exec(plainSql); }))
        d->fail(q.lastError(), plainSql);
}

namespace {

void bindAll(QSqlQuery &q, const Params &params)
{
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, bindable(params.at(i)));
}

} // namespace

// The statement `sql` prepared (or taken from the cache) with `params` bound, and its mapped text.
std::unique_ptr<QSqlQuery> Connection::prepare(const QString &sql, const Params &params, QString &mapped)
{
    mapped = d->mapStatement(sql);
    d->observe(mapped, params);
    std::unique_ptr<QSqlQuery> q = d->takeStatement(mapped);
    if (!q) {
        q = std::make_unique<QSqlQuery>(d->db);
        q->setForwardOnly(true);
        if (!q->prepare(mapped))
            d->fail(q->lastError(), sql);
    }
    bindAll(*q, params);
    return q;
}

namespace {

// Neither engine keeps a NUL inside a text (PostgreSQL refuses it, SQLite cuts the text there).
void refuseNulCharacters(const QString &sql, const Params &params)
{
    for (const QVariant &v : params)
        if (v.typeId() == QMetaType::QString && v.toString().contains(QChar(u'\0')))
            throw DbError(QStringLiteral("The text \"%1\" holds a NUL character, which the database cannot store. "
                                         "Remove it and try again.")
                              .arg(v.toString().replace(QChar(u'\0'), QStringLiteral("\\0")).left(60)),
                          QStringLiteral("22021"), sql);
}

void checkStatement(const QString &sql, const Params &params, bool secondStatement, int placeholders)
{
    if (secondStatement)
        throw DbError(QStringLiteral("Only one statement may be executed at a time."), QStringLiteral("S1000"), sql);
    if (placeholders != params.size())
        throw DbError(QStringLiteral("The statement has %1 parameter markers but %2 values were given.")
                          .arg(placeholders)
                          .arg(params.size()),
                      QStringLiteral("07002"), sql);
    refuseNulCharacters(sql, params);
}

} // namespace

void Connection::check(const QString &sql, const Params &params)
{
    const Impl::Analysed &a = d->analyse(sql);
    checkStatement(sql, params, a.secondStatement, a.placeholders);
}

ResultSet Connection::query(const QString &sql, const Params &params, Cursor cursor)
{
    check(sql, params);
    // Only a plain SELECT is answered again; anything else may write, and forgets what was answered.
    const bool remember = !d->repeatedReadScopes.isEmpty() && cursor == Cursor::Client && d->transactionDepth == 0
                          && sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive);
    QString key;
    if (remember) {
        key = Impl::answerKey(d->mapStatement(sql), params);
        if (const auto it = d->answered.find(key); it != d->answered.end())
            return it->second.copy();
    } else {
        d->answered.clear();
    }
    beforeStatement(sql);
    if (cursor == Cursor::Client && engine() == Engine::SQLite) {
        const QString mapped = d->mapStatement(sql);
        d->observe(mapped, params);
        ResultSet rs;
        d->watched([&] {
            rs = d->sqliteRead(mapped, params, sql);
            return true;
        });
        tellReadAnswer(this, rs);
        if (remember)
            d->answered.insert_or_assign(key, rs.copy());
        return rs;
    }
    QString mapped;
    std::unique_ptr<QSqlQuery> q;
    if (!d->watched([&] {
            q = prepare(sql, params, mapped);
            return q->exec();
        }))
        d->fail(q->lastError(), sql);
    if (cursor == Cursor::Forward)
        return ResultSet(std::move(q), cursor, sql, this);
    ResultSet rs = ResultSet::readAll(*q, sql, d->dialect);
    d->keepStatement(mapped, std::move(q));
    tellReadAnswer(this, rs);
    if (remember)
        d->answered.insert_or_assign(key, rs.copy());
    return rs;
}

int Connection::execute(const QString &sql, const Params &params)
{
    check(sql, params);
    beforeStatement(sql);
    d->answered.clear();
    if (d->analyse(sql).plainWrite) {
        const QString mapped = d->mapStatement(sql);
        d->observe(mapped, params);
        int rows = 0;
        d->watched([&] {
            rows = engine() == Engine::PostgreSQL ? d->pgWrite(mapped, params, sql, nullptr)
                                                  : d->sqliteWrite(mapped, params, sql, nullptr);
            return true;
        });
        return rows;
    }
    QString mapped;
    std::unique_ptr<QSqlQuery> q;
    if (!d->watched([&] {
            q = prepare(sql, params, mapped);
            return q->exec();
        }))
        d->fail(q->lastError(), sql);
    const int rows = q->numRowsAffected();
    d->keepStatement(mapped, std::move(q));
    return rows;
}

ResultSet Connection::standingRead(const QString &sql, const Params &params)
{
    if (d->actionScopes.isEmpty())
        return query(sql, params);
    check(sql, params);
    const QString key = Impl::answerKey(d->mapStatement(sql), params);
    if (const auto it = d->standing.find(key); it != d->standing.end())
        return it->second.copy();
    ResultSet rs = query(sql, params);
    d->standing.insert_or_assign(key, rs.copy());
    return rs;
}

QVariant Connection::scalar(const QString &sql, const Params &params)
{
    ResultSet rs = query(sql, params);
    if (!rs.next() || rs.columnCount() == 0)
        return {};
    return rs.value(0);
}

qint64 Connection::lastIdentity()
{
    const QString sql = engine() == Engine::SQLite ? QStringLiteral("SELECT last_insert_rowid()")
                                                   : QStringLiteral("SELECT lastval()");
    return value::integer64(scalar(sql));
}

qint64 Connection::insertReturningKey(const QString &sql, const Params &params, const QString &keyColumn)
{
    const QString returning = sql + d->dialect.returning(keyColumn);
    check(returning, params);
    beforeStatement(returning);
    d->answered.clear();
    const QString mapped = d->mapStatement(returning);
    d->observe(mapped, params);
    QVariant key;
    d->watched([&] {
        if (engine() == Engine::PostgreSQL)
            d->pgWrite(mapped, params, returning, &key);
        else
            d->sqliteWrite(mapped, params, returning, &key);
        return true;
    });
    if (answerWatchCount.loadRelaxed() != 0)
        tellReadAnswer(this, ResultSet::fromRows({keyColumn}, {{key}}));
    return key.isNull() ? 0 : value::integer64(key);
}

ResultSet Connection::call(const QString &procedure, const Params &args)
{
    const Procedure *p = d->procedures->find(procedure, d->currentDatabase);
    const QString statement = QStringLiteral("EXEC ") + procedure;
    if (!p)
        throw DbError(QStringLiteral("Could not find stored procedure '%1'.").arg(procedure.trimmed()),
                      QStringLiteral("2812"), statement, ErrorKind::NoSuchObject);
    if (args.size() > p->params.size())
        throw DbError(QStringLiteral("Procedure or function %1 has too many arguments specified.").arg(p->name),
                      QStringLiteral("8144"), statement);
    Params full = args;
    for (qsizetype i = args.size(); i < p->params.size(); ++i) {
        const ProcedureParam &param = p->params.at(i);
        if (!param.hasDefault)
            throw DbError(QStringLiteral("Procedure or function '%1' expects parameter '@%2', which was not supplied.")
                              .arg(p->name, param.name),
                          QStringLiteral("201"), statement);
        full.append(param.defaultValue);
    }
    // The registry may be replaced while the body runs; the procedure stays alive with its copy.
    const std::shared_ptr<ProcedureRegistry> keep = d->procedures;
    try {
        if (p->access == ProcAccess::Reads)
            return p->body(*this, full).toClient();
        Transaction tx(*this);
        ResultSet rs = p->body(*this, full).toClient();
        tx.commit();
        return rs;
    } catch (const DbError &) {
        throw;
    } catch (const std::exception &e) {
        throw DbError(QString::fromUtf8(e.what()), QStringLiteral("50000"), statement);
    }
}

int Connection::procParamCount(const QString &database, const QString &procedure) const
{
    return d->procedures->paramCount(database, procedure);
}

void Connection::setProcedures(std::shared_ptr<ProcedureRegistry> registry)
{
    d->procedures = registry ? std::move(registry) : std::make_shared<ProcedureRegistry>();
    if (engine() == Engine::SQLite)
        installSqliteFunctions();
}

void Connection::useDatabase(const QString &database)
{
    if (!Dialect::isDatabase(database))
        throw DbError(QStringLiteral("Database '%1' does not exist. Make sure that the name is entered correctly.")
                          .arg(database),
                      QStringLiteral("911"), QStringLiteral("USE ") + database, ErrorKind::NoSuchObject);
    d->currentDatabase = database;
}

void Connection::executeScript(const QString &script, bool schema)
{
    // A script may change the tables that kept statements were prepared on.
    d->forgetStatements();
    d->forgetSqliteStatements();
    d->answered.clear();
    for (const QString &statement : sqltext::splitScript(script)) {
        const QString mapped = schema ? d->dialect.mapSchema(statement) : d->dialect.mapStatement(statement);
        beforeStatement(statement);
        d->observe(mapped, {});
        QSqlQuery q(d->db);
        if (!d->watched([&] { return q.exec(mapped); }))
            d->fail(q.lastError(), statement);
    }
}

QDateTime Connection::serverNow()
{
    if (d->fixedNow.isValid())
        return d->fixedNow;
    if (!d->actionScopes.isEmpty() && d->actionNow.isValid())
        return d->actionNow;
    const QDateTime now = value::dateTime(scalar(QStringLiteral("SELECT GETDATE() AS Tdate")));
    if (!d->actionScopes.isEmpty())
        d->actionNow = now;
    return now;
}

void Connection::setCommandTimeout(int seconds)
{
    d->commandTimeoutMs = qMax(0, seconds) * 1000;
}

int Connection::commandTimeout() const
{
    return d->commandTimeoutMs / 1000;
}

void Connection::installFunction(const DatabaseFunction &f)
{
    if (engine() == Engine::SQLite)
        return;
    QStringList types;
    for (const QString &t : f.paramTypes)
        types.append(d->dialect.mapSchema(t));
    exec(QStringLiteral("CREATE OR REPLACE FUNCTION %1(%2) RETURNS %3 LANGUAGE sql STABLE AS "
                        "$surgivant_fn$ %4 $surgivant_fn$")
             .arg(d->dialect.objectName(f.database, f.name), types.join(QStringLiteral(", ")),
                  d->dialect.mapSchema(f.returnType), d->dialect.mapStatement(f.body)));
}

void Connection::installFunctions()
{
    if (engine() == Engine::SQLite) {
        installSqliteFunctions();
        return;
    }
    for (const DatabaseFunction &f : d->procedures->functions())
        installFunction(f);
}

bool Connection::tableExists(const QString &database, const QString &table)
{
    if (engine() == Engine::PostgreSQL)
        return !scalar(QStringLiteral("SELECT 1 FROM information_schema.tables WHERE table_schema = ? AND "
                                      "lower(table_name) = lower(?)"),
                       {d->dialect.schemaName(database), table})
                    .isNull();
    return !scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                   {d->dialect.objectName(database, table)})
                .isNull();
}

void Connection::installSqliteFunctions()
{
    sqlite3 *handle = sqliteHandle(d->db);
    for (const DatabaseFunction &f : d->procedures->functions()) {
        auto *fn = new SqliteFunction{handle, numberedParameters(d->dialect.mapStatement(f.body)).toUtf8()};
        const QByteArray name = d->dialect.objectName(f.database, f.name).toUtf8();
        const int rc = sqlite3_create_function_v2(handle, name.constData(), int(f.paramTypes.size()), SQLITE_UTF8, fn,
                                                  &runSqliteFunction, nullptr, nullptr, &destroySqliteFunction);
        if (rc != SQLITE_OK)
            throw DbError(QString::fromUtf8(sqlite3_errmsg(handle)), QString::number(rc), QString::fromUtf8(name));
    }
}

} // namespace db
