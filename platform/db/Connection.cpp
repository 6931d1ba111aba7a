#include "Connection.h"
#include "DbError.h"
#include "SqlText.h"
#include "Transaction.h"

#include <QAtomicInt>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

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

Connection::Connection(const ConnectionSettings &settings)
    : m_settings(settings)
    , m_dialect(settings.engine)
    , m_name(QStringLiteral("surgivant-%1").arg(connectionCounter.fetchAndAddRelaxed(1)))
    , m_procedures(std::make_shared<ProcedureRegistry>())
{
    if (settings.engine == Engine::SQLite) {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        m_db.setDatabaseName(settings.sqlitePath);
        m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000"));
    } else {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
        m_db.setHostName(settings.host);
        m_db.setPort(settings.port);
        m_db.setDatabaseName(settings.database);
        m_db.setUserName(settings.user);
        m_db.setConnectOptions(QStringLiteral("connect_timeout=10"));
    }
    if (!m_db.open()) {
        const QSqlError error = m_db.lastError();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        throw DbError(error.databaseText().isEmpty() ? error.driverText() : error.databaseText(),
                      error.nativeErrorCode(), settings.toString());
    }
    if (settings.engine == Engine::SQLite) {
        exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    } else {
        exec(QStringLiteral("SET client_min_messages TO WARNING"));
        exec(QStringLiteral("SET DateStyle TO ISO, MDY"));
    }
}

Connection::~Connection()
{
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

void Connection::fail(const QSqlError &error, const QString &statement) const
{
    QString message = error.databaseText().trimmed();
    if (message.isEmpty())
        message = error.driverText().trimmed();
    throw DbError(message, error.nativeErrorCode(), statement);
}

void Connection::exec(const QString &plainSql)
{
    QSqlQuery q(m_db);
    if (!q.exec(plainSql))
        fail(q.lastError(), plainSql);
}

QSqlQuery Connection::prepare(const QString &sql, const Params &params, QString &mapped)
{
    if (sqltext::hasSecondStatement(sql))
        throw DbError(QStringLiteral("Only one statement may be executed at a time."), QStringLiteral("S1000"), sql);
    const int placeholders = sqltext::placeholderCount(sql);
    if (placeholders != params.size())
        throw DbError(QStringLiteral("The statement has %1 parameter markers but %2 values were given.")
                          .arg(placeholders)
                          .arg(params.size()),
                      QStringLiteral("07002"), sql);
    mapped = m_dialect.mapStatement(sql, m_fixedNow);
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    if (!q.prepare(mapped))
        fail(q.lastError(), sql);
    for (const QVariant &v : params)
        q.addBindValue(bindable(v));
    return q;
}

ResultSet Connection::query(const QString &sql, const Params &params, Cursor cursor)
{
    QString mapped;
    auto q = std::make_unique<QSqlQuery>(prepare(sql, params, mapped));
    if (!q->exec())
        fail(q->lastError(), sql);
    return ResultSet(std::move(q), cursor, sql);
}

int Connection::execute(const QString &sql, const Params &params)
{
    QString mapped;
    QSqlQuery q = prepare(sql, params, mapped);
    if (!q.exec())
        fail(q.lastError(), sql);
    return q.numRowsAffected();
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

ResultSet Connection::call(const QString &procedure, const Params &args)
{
    const Procedure *p = m_procedures->find(procedure, m_currentDatabase);
    const QString statement = QStringLiteral("EXEC ") + procedure;
    if (!p)
        throw DbError(QStringLiteral("Could not find stored procedure '%1'.").arg(procedure.trimmed()),
                      QStringLiteral("2812"), statement);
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
    return m_procedures->paramCount(database, procedure);
}

void Connection::setProcedures(std::shared_ptr<ProcedureRegistry> registry)
{
    m_procedures = registry ? std::move(registry) : std::make_shared<ProcedureRegistry>();
    m_sqliteFunctionsInstalled = false;
}

void Connection::useDatabase(const QString &database)
{
    if (!Dialect::isDatabase(database))
        throw DbError(QStringLiteral("Database '%1' does not exist. Make sure that the name is entered correctly.")
                          .arg(database),
                      QStringLiteral("911"), QStringLiteral("USE ") + database);
    m_currentDatabase = database;
}

void Connection::executeScript(const QString &script, bool schema)
{
    for (const QString &statement : sqltext::splitScript(script)) {
        const QString mapped = schema ? m_dialect.mapSchema(statement) : m_dialect.mapStatement(statement);
        QSqlQuery q(m_db);
        if (!q.exec(mapped))
            fail(q.lastError(), statement);
    }
}

QDateTime Connection::serverNow()
{
    if (m_fixedNow.isValid())
        return m_fixedNow;
    return value::dateTime(scalar(QStringLiteral("SELECT GETDATE() AS Tdate")));
}

void Connection::setCommandTimeout(int seconds)
{
    const int ms = qMax(0, seconds) * 1000;
    if (engine() == Engine::PostgreSQL)
        exec(QStringLiteral("SET statement_timeout = %1").arg(ms));
    else
        exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(ms > 0 ? ms : 30000));
}

void Connection::installFunctions()
{
    if (engine() == Engine::SQLite) {
        installSqliteFunctions();
        return;
    }
    for (const DatabaseFunction &f : m_procedures->functions()) {
        QStringList types;
        for (const QString &t : f.paramTypes)
            types.append(m_dialect.mapSchema(t));
        const QString sql = QStringLiteral("CREATE OR REPLACE FUNCTION %1(%2) RETURNS %3 LANGUAGE sql STABLE AS "
                                           "$surgivant_fn$ %4 $surgivant_fn$")
                                .arg(m_dialect.objectName(f.database, f.name), types.join(QStringLiteral(", ")),
                                     m_dialect.mapSchema(f.returnType), m_dialect.mapStatement(f.body));
        exec(sql);
    }
}

void Connection::installSqliteFunctions()
{
    if (m_sqliteFunctionsInstalled)
        return;
    const QVariant v = m_db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        throw DbError(QStringLiteral("The SQLite driver gives no handle for database functions."), QStringLiteral("S1000"));
    sqlite3 *handle = *static_cast<sqlite3 *const *>(v.constData());
    for (const DatabaseFunction &f : m_procedures->functions()) {
        auto *fn = new SqliteFunction{handle, numberedParameters(m_dialect.mapStatement(f.body)).toUtf8()};
        const QByteArray name = m_dialect.objectName(f.database, f.name).toUtf8();
        const int rc = sqlite3_create_function_v2(handle, name.constData(), int(f.paramTypes.size()), SQLITE_UTF8, fn,
                                                  &runSqliteFunction, nullptr, nullptr, &destroySqliteFunction);
        if (rc != SQLITE_OK)
            throw DbError(QString::fromUtf8(sqlite3_errmsg(handle)), QString::number(rc), QString::fromUtf8(name));
    }
    m_sqliteFunctionsInstalled = true;
}

} // namespace db
