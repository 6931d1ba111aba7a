// Opening a connection's session, and opening it again: a server that let a connect wait is held back
// for a while, one that takes no writes is refused, and a session given up after an unanswered commit is
// settled before anything is read in the new one.
#include "ConnectionImpl.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QMutex>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QUuid>

#include <poll.h>

namespace db {

using detail::lostSession;
using detail::sqliteHandle;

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
    if (settings.engine == Engine::SQLite && !startSqliteSession())
        return false;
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

void Connection::Impl::closeEngine()
{
    // Prepared statements belong to the session that prepared them.
    statementCache.clear();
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

} // namespace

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

} // namespace db
