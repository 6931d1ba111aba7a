#pragma once

#include "Connection.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

// A fresh hospital database for one test: the whole schema and no rows, on the engine of the run
// (SURGIVANT_TEST_ENGINE=sqlite, the default, or postgresql with SURGIVANT_TEST_PG naming the server
// as postgresql://user@host:port/database). The helpers return bool for QVERIFY and print the driver's
// message when they fail.
class TestDatabase
{
public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    // Creates the database; false (with the reason printed) when it cannot.
    bool open();
    // Names a new database that holds nothing yet, not even the schema, and opens no connection: on
    // PostgreSQL an empty database, on SQLite a file that does not exist yet. close() removes it.
    bool createEmpty();
    // PostgreSQL: a login role that may read and write every table of this database but not change its
    // schema, and the settings that sign in with it (dropped at close()). SQLite has no roles: nullopt.
    std::optional<db::ConnectionSettings> readWriteRole();
    // Drops the database of an earlier open(), then opens a new one.
    bool reopen();
    void close();

    db::Connection &conn();
    // Another connection to the same database, as a second workstation holds it; null (printed) when
    // it cannot be opened. Open it on the thread that uses it.
    std::unique_ptr<db::Connection> connect() const;
    db::Engine engine() const;
    const db::ConnectionSettings &settings() const { return m_settings; }
    static QString engineName();

    bool exec(const QString &sql, const db::Params &params = {});
    bool insert(const QString &table, std::initializer_list<std::pair<QString, QVariant>> values);
    // The first column of the first row; a Null variant when the statement fails (printed) or has no row.
    QVariant scalar(const QString &sql, const db::Params &params = {});
    int count(const QString &table);
    // Loads the demo hospital into this database.
    bool loadDemo();

private:
    std::unique_ptr<db::Connection> m_conn;
    db::ConnectionSettings m_settings;
    QString m_pgDatabase; // a database of this test's own, dropped at close()
    bool m_holdsWork = false; // holds the process's shared PostgreSQL database
    QStringList m_roles;
};
