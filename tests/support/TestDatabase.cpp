#include "TestDatabase.h"

#include "DbError.h"
#include "HospitalDatabase.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QFile>
#include <QMutex>
#include <QtGlobal>

namespace {

QAtomicInt databaseCounter;

bool usePostgres()
{
    return qEnvironmentVariable("SURGIVANT_TEST_ENGINE").compare(QStringLiteral("postgresql"), Qt::CaseInsensitive) == 0;
}

db::ConnectionSettings postgresServer()
{
    const QString text = qEnvironmentVariable("SURGIVANT_TEST_PG", QStringLiteral("postgresql://postgres@127.0.0.1:5432/postgres"));
    QString error;
    const auto parsed = db::ConnectionSettings::parse(text, &error);
    if (!parsed)
        throw db::DbError(error, QStringLiteral("S1000"), text);
    return *parsed;
}

// The schema is built once per test process and copied for every test: applying it each time would
// cost more than the tests themselves.
struct Template
{
    QTemporaryDir dir;
    QString sqliteFile;
    QString pgDatabase;
};

Template &schemaTemplate()
{
    static Template t;
    static bool ready = false;
    if (ready)
        return t;
    if (usePostgres()) {
        const db::ConnectionSettings server = postgresServer();
        t.pgDatabase = QStringLiteral("surgivant_t%1_template").arg(QCoreApplication::applicationPid());
        {
            db::Connection admin(server);
            admin.executeScript(QStringLiteral("DROP DATABASE IF EXISTS ") + t.pgDatabase);
            admin.executeScript(QStringLiteral("CREATE DATABASE ") + t.pgDatabase);
        }
        db::ConnectionSettings s = server;
        s.database = t.pgDatabase;
        hospital_db::open(s, hospital_db::Demo::Never);
    } else {
        t.sqliteFile = t.dir.filePath(QStringLiteral("template.db"));
        db::ConnectionSettings s;
        s.sqlitePath = t.sqliteFile;
        hospital_db::open(s, hospital_db::Demo::Never);
    }
    ready = true;
    return t;
}

} // namespace

TestDatabase::TestDatabase() = default;

TestDatabase::~TestDatabase()
{
    close();
}

QString TestDatabase::engineName()
{
    return usePostgres() ? QStringLiteral("postgresql") : QStringLiteral("sqlite");
}

bool TestDatabase::open()
{
    close();
    try {
        Template &t = schemaTemplate();
        const int n = databaseCounter.fetchAndAddRelaxed(1);
        if (usePostgres()) {
            const db::ConnectionSettings server = postgresServer();
            m_pgDatabase = QStringLiteral("surgivant_t%1_%2").arg(QCoreApplication::applicationPid()).arg(n);
            {
                db::Connection admin(server);
                admin.executeScript(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2 STRATEGY FILE_COPY")
                                        .arg(m_pgDatabase, t.pgDatabase));
            }
            m_settings = server;
            m_settings.database = m_pgDatabase;
        } else {
            m_settings = db::ConnectionSettings();
            m_settings.sqlitePath = t.dir.filePath(QStringLiteral("test%1.db").arg(n));
            if (!QFile::copy(t.sqliteFile, m_settings.sqlitePath)) {
                qWarning("Cannot copy the template database to %s", qPrintable(m_settings.sqlitePath));
                return false;
            }
        }
        m_conn = hospital_db::open(m_settings, hospital_db::Demo::Never);
        return true;
    } catch (const db::DbError &e) {
        qWarning("Cannot create the test database: %s", e.what());
        m_conn.reset();
        return false;
    }
}

bool TestDatabase::createEmpty()
{
    close();
    try {
        Template &t = schemaTemplate();
        const int n = databaseCounter.fetchAndAddRelaxed(1);
        if (usePostgres()) {
            const db::ConnectionSettings server = postgresServer();
            m_pgDatabase = QStringLiteral("surgivant_t%1_%2").arg(QCoreApplication::applicationPid()).arg(n);
            db::Connection admin(server);
            admin.executeScript(QStringLiteral("CREATE DATABASE ") + m_pgDatabase);
            m_settings = server;
            m_settings.database = m_pgDatabase;
        } else {
            m_settings = db::ConnectionSettings();
            m_settings.sqlitePath = t.dir.filePath(QStringLiteral("empty%1/hospital.db").arg(n));
        }
        return true;
    } catch (const db::DbError &e) {
        qWarning("Cannot create an empty database: %s", e.what());
        return false;
    }
}

std::optional<db::ConnectionSettings> TestDatabase::readWriteRole()
{
    if (!usePostgres() || !m_conn)
        return std::nullopt;
    const QString role = QStringLiteral("surgivant_rw_%1_%2")
                             .arg(QCoreApplication::applicationPid())
                             .arg(databaseCounter.fetchAndAddRelaxed(1));
    try {
        db::Connection admin(postgresServer());
        admin.executeScript(QStringLiteral("CREATE ROLE %1 LOGIN").arg(role));
        m_roles.append(role);
        QStringList grants;
        for (const QString &database : db::Dialect::databases()) {
            const QString schema = conn().dialect().schemaName(database);
            grants << QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2").arg(schema, role)
                   << QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %1 TO %2").arg(schema, role)
                   << QStringLiteral("GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA %1 TO %2").arg(schema, role);
        }
        conn().executeScript(grants.join(QStringLiteral(";\n")));
        db::ConnectionSettings s = m_settings;
        s.user = role;
        return s;
    } catch (const db::DbError &e) {
        qWarning("Cannot create a read/write role: %s", e.what());
        return std::nullopt;
    }
}

bool TestDatabase::reopen()
{
    return open();
}

void TestDatabase::close()
{
    m_conn.reset();
    if (!m_pgDatabase.isEmpty()) {
        try {
            db::Connection admin(postgresServer());
            admin.executeScript(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_pgDatabase));
        } catch (const db::DbError &e) {
            qWarning("Cannot drop the test database: %s", e.what());
        }
        m_pgDatabase.clear();
        for (const QString &role : std::as_const(m_roles)) {
            try {
                db::Connection admin(postgresServer());
                admin.executeScript(QStringLiteral("DROP ROLE IF EXISTS ") + role);
            } catch (const db::DbError &e) {
                qWarning("Cannot drop the test role: %s", e.what());
            }
        }
        m_roles.clear();
    } else if (!m_settings.sqlitePath.isEmpty()) {
        for (const char *suffix : {"", "-wal", "-shm"})
            QFile::remove(m_settings.sqlitePath + QLatin1String(suffix));
        m_settings.sqlitePath.clear();
    }
}

db::Connection &TestDatabase::conn()
{
    Q_ASSERT_X(m_conn, "TestDatabase", "open() the database first");
    return *m_conn;
}

std::unique_ptr<db::Connection> TestDatabase::connect() const
{
    try {
        return hospital_db::open(m_settings, hospital_db::Demo::Never, hospital_db::Upgrade::Never);
    } catch (const db::DbError &e) {
        qWarning("Cannot open another connection: %s", e.what());
        return nullptr;
    }
}

db::Engine TestDatabase::engine() const
{
    return m_settings.engine;
}

bool TestDatabase::exec(const QString &sql, const db::Params &params)
{
    try {
        conn().execute(sql, params);
        return true;
    } catch (const db::DbError &e) {
        qWarning("%s", e.what());
        return false;
    }
}

bool TestDatabase::insert(const QString &table, std::initializer_list<std::pair<QString, QVariant>> values)
{
    QStringList columns;
    QStringList markers;
    db::Params params;
    for (const auto &[column, value] : values) {
        columns.append(column);
        markers.append(QStringLiteral("?"));
        params.append(value);
    }
    return exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(table, columns.join(QStringLiteral(", ")), markers.join(QStringLiteral(", "))),
                params);
}

QVariant TestDatabase::scalar(const QString &sql, const db::Params &params)
{
    try {
        return conn().scalar(sql, params);
    } catch (const db::DbError &e) {
        qWarning("%s", e.what());
        return {};
    }
}

int TestDatabase::count(const QString &table)
{
    return db::value::integer(scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table));
}

bool TestDatabase::loadDemo()
{
    try {
        // The demo codes at a test's work factor: the default's cost belongs to the program, not each test.
        hospital_db::loadDemoData(conn(), 1000);
        return true;
    } catch (const db::DbError &e) {
        qWarning("%s", e.what());
        return false;
    }
}
