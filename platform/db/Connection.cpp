// A connection's statements: reads, writes, calls and scripts, each checked, counted, watched and
// mapped to the engine, with the scopes that answer a read again. Its session, each engine's own path,
// the errors and the fault seam have files of their own (ConnectionImpl.h names them).
#include "Connection.h"
#include "ConnectionImpl.h"
#include "SqlText.h"
#include "Transaction.h"

#include <QAtomicInt>
#include <QSqlDriver>
#include <QSqlQuery>

namespace db {

namespace {

QAtomicInt connectionCounter;

} // namespace

namespace detail {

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

} // namespace detail

Connection::Impl::Impl(const ConnectionSettings &s)
    : settings(s)
    , dialect(s.engine)
    , name(QStringLiteral("surgivant-%1").arg(connectionCounter.fetchAndAddRelaxed(1)))
    , procedures(std::make_shared<ProcedureRegistry>())
{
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

Connection::Connection(const ConnectionSettings &settings) : d(std::make_unique<Impl>(settings))
{
    openSession();
    for (const QString &statement : d->sessionSetup())
        exec(statement);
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
    std::optional<DbError> after = d->injectedFault(n, statement);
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
        q.bindValue(i, detail::bindable(params.at(i)));
}

} // namespace

// The statement `sql` prepared (or taken from the cache) with `params` bound, and its mapped text.
std::unique_ptr<QSqlQuery> Connection::prepare(const QString &sql, const Params &params, QString &mapped)
{
    mapped = d->mapStatement(sql);
    d->observe(mapped, params);
    std::unique_ptr<QSqlQuery> q = d->statementCache.take(mapped);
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
        detail::tellReadAnswer(this, rs);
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
    d->statementCache.keep(mapped, std::move(q));
    detail::tellReadAnswer(this, rs);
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
    d->statementCache.keep(mapped, std::move(q));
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
    if (detail::answersWatched())
        detail::tellReadAnswer(this, ResultSet::fromRows({keyColumn}, {{key}}));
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
    d->statementCache.clear();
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

} // namespace db
