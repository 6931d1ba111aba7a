// The embedded engine's side of a connection: writes, and reads taken whole, through SQLite's C API on
// the session Qt's driver opened; the folding and the hospital's functions registered on it; the wait
// for another workstation's lock.
#include "ConnectionImpl.h"
#include "SqlText.h"

#include <QRegularExpression>
#include <QSqlDriver>

#include <chrono>
#include <thread>

namespace db {

using detail::bindable;
using detail::boundNull;

namespace {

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

namespace detail {

sqlite3 *sqliteHandle(const QSqlDatabase &database)
{
    const QVariant v = database.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        throw DbError(QStringLiteral("The SQLite driver gives no handle for database functions."), QStringLiteral("S1000"));
    return *static_cast<sqlite3 *const *>(v.constData());
}

} // namespace detail

using detail::sqliteHandle;

bool Connection::Impl::startSqliteSession()
{
    // Indexes are built on the folding function, so it is known before anything touches a table.
    if (sqlite3_create_function_v2(sqliteHandle(db), "surgivant_fold", 1,
                                   SQLITE_UTF16 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr, &foldText, nullptr,
                                   nullptr, nullptr)
        != SQLITE_OK) {
        qWarning("The folding function cannot be registered: %s", sqlite3_errmsg(sqliteHandle(db)));
        closeEngine();
        return false;
    }
    sqlite3_busy_handler(sqliteHandle(db), &waitForLock, &lockWait);
    return true;
}

void Connection::Impl::forgetSqliteStatements()
{
    for (const auto &[text, stmt] : sqlitePrepared)
        sqlite3_finalize(stmt);
    sqlitePrepared.clear();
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
