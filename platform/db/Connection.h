#pragma once

#include "ConnectionSettings.h"
#include "Dialect.h"
#include "ProcedureRegistry.h"
#include "ResultSet.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

namespace db {

using Params = QVariantList;

// The one connection to the hospital database. Statements are written with the hospital's qualified
// names and `?` placeholders; every value travels bound, never inside the text. Each call runs one
// statement; a failure throws DbError with the driver's message, its code and the statement.
class Connection
{
public:
    explicit Connection(const ConnectionSettings &settings);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    const ConnectionSettings &settings() const { return m_settings; }
    const Dialect &dialect() const { return m_dialect; }
    Engine engine() const { return m_dialect.engine(); }

    ResultSet query(const QString &sql, const Params &params = {}, Cursor cursor = Cursor::Forward);
    // Runs one insert, update or delete and gives the number of rows it touched.
    int execute(const QString &sql, const Params &params = {});
    // The first column of the first row, or a Null variant when there is no row.
    QVariant scalar(const QString &sql, const Params &params = {});
    // The identity the last insert on this connection drew.
    qint64 lastIdentity();

    // Calls a stored procedure with positional arguments; its rows come back as a client result set
    // (empty when it returns none). An unknown procedure or a wrong number of arguments fails as the
    // server would.
    ResultSet call(const QString &procedure, const Params &args = {});
    // The number of parameters a procedure of `database` declares (0 when there is none).
    int procParamCount(const QString &database, const QString &procedure) const;

    void setProcedures(std::shared_ptr<ProcedureRegistry> registry);
    const ProcedureRegistry &procedures() const { return *m_procedures; }

    // The database a procedure name without a database runs in (`USE` on the server).
    void useDatabase(const QString &database);
    QString currentDatabase() const { return m_currentDatabase; }

    // Runs a trusted script of several statements (schema steps, demo data): never outside input.
    void executeScript(const QString &script, bool schema = false);

    // The server clock. Tests may fix it; GETDATE() in statements then gives the fixed time too.
    QDateTime serverNow();
    void setFixedServerTime(const QDateTime &t) { m_fixedNow = t; }
    QDateTime fixedServerTime() const { return m_fixedNow; }

    // Seconds a statement may run (0: no limit).
    void setCommandTimeout(int seconds);

    // Installs the registered database functions in this connection (SQLite) or in the database
    // (PostgreSQL, where they live in the schema).
    void installFunctions();

    int transactionDepth() const { return m_transactionDepth; }

private:
    friend class Transaction;
    QSqlQuery prepare(const QString &sql, const Params &params, QString &mapped);
    void exec(const QString &plainSql); // no parameters, no mapping
    [[noreturn]] void fail(const QSqlError &error, const QString &statement) const;
    void installSqliteFunctions();

    ConnectionSettings m_settings;
    Dialect m_dialect;
    QString m_name;
    QSqlDatabase m_db;
    std::shared_ptr<ProcedureRegistry> m_procedures;
    QString m_currentDatabase = QStringLiteral("STATION");
    QDateTime m_fixedNow;
    int m_transactionDepth = 0;
    bool m_sqliteFunctionsInstalled = false;
};

} // namespace db
