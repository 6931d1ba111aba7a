#include "TestDatabase.h"

#include "DbError.h"
#include "HospitalDatabase.h"
#include "Transaction.h"

#include <QAtomicInt>
#include <QHash>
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

// The schema is built once per test process. On SQLite every test copies the file; on PostgreSQL the
// process keeps one database made from the template and empties it between tests (making a database
// costs more than most tests), making it again from the template only when a test changed its schema.
// The emptying goes through one connection kept for it, whose catalogue cache stays warm, and deletes
// rows rather than truncating (a truncated table costs the server new files). Both databases are
// dropped when the process ends.
struct Template
{
    QTemporaryDir dir;
    QString sqliteFile;
    QString pgDatabase; // the schema as built
    QString pgWork;     // the database the tests of this process use
    QString fingerprint; // the work database's tables and columns as made
    bool workInUse = false;
    bool workUsed = false; // a test had it since it was made
    QStringList tables;    // the hospital's tables in the work database, schema steps' own table aside
    QStringList seeded;    // those whose rows the schema steps wrote, kept in surgivant_seed
    QHash<QString, QStringList> sequences; // what restarts each table's identities, when it is emptied
    std::unique_ptr<db::Connection> maintenance; // on the work database, for emptying it
};

QString schemaList()
{
    const db::Dialect pg(db::Engine::PostgreSQL);
    QStringList schemas;
    for (const QString &database : db::Dialect::databases())
        schemas.append(u'\'' + pg.schemaName(database) + u'\'');
    return schemas.join(QStringLiteral(", "));
}

// The schema steps applied, and whether a test changed a table since the work database was made (an
// event trigger of the template notes every change of the schema in surgivant_seed.changes).
QString schemaFingerprint(db::Connection &c)
{
    return db::value::text(c.scalar(QStringLiteral(
        "SELECT COALESCE((SELECT string_agg(CAST(Step AS TEXT), ',' ORDER BY Step) FROM STATION..tbSchemaVersion), '') "
        "|| '/' || (SELECT COUNT(*) FROM surgivant_seed.changes)")));
}

void dropPgDatabase(const QString &name)
{
    db::Connection admin(postgresServer());
    admin.executeScript(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
}

Template &schemaTemplate();

void dropProcessDatabases()
{
    Template &t = schemaTemplate();
    t.maintenance.reset();
    for (QString *name : {&t.pgWork, &t.pgDatabase}) {
        if (name->isEmpty())
            continue;
        try {
            dropPgDatabase(*name);
        } catch (const db::DbError &e) {
            qWarning("Cannot drop the test database %s: %s", qPrintable(*name), e.what());
        }
        name->clear();
    }
}

// The work database made anew from the template.
void makeWorkDatabase(Template &t)
{
    t.maintenance.reset();
    db::Connection admin(postgresServer());
    admin.executeScript(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(t.pgWork));
    admin.executeScript(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2 STRATEGY FILE_COPY").arg(t.pgWork, t.pgDatabase));
}

// Every table as the schema made it: the rows of the schema steps themselves are kept aside once and put
// back after the tables are emptied, and the emptied tables' identities start again. Connections a test
// left open are ended first.
void emptyWith(Template &t, db::Connection &c)
{
    c.executeScript(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                   "WHERE datname = current_database() AND pid <> pg_backend_pid()"));
    if (schemaFingerprint(c) != t.fingerprint) {
        makeWorkDatabase(t);
        return;
    }
    // Only the tables that hold rows are emptied.
    QStringList filled;
    db::ResultSet rs = c.query(QStringLiteral("SELECT * FROM surgivant_seed.filled_tables()"));
    while (rs.next())
        filled.append(rs.text(0));
    if (filled.isEmpty())
        return;
    // Foreign keys are not checked while the rows go, so the tables may be emptied in any order.
    QStringList script{QStringLiteral("SET session_replication_role = replica")};
    for (const QString &table : std::as_const(filled)) {
        script << QStringLiteral("DELETE FROM ") + table;
        script << t.sequences.value(table);
    }
    for (const QString &seed : std::as_const(t.seeded))
        if (filled.contains(QString(seed).replace(QStringLiteral("__"), QStringLiteral("."))))
            script << QStringLiteral("INSERT INTO %1 SELECT * FROM surgivant_seed.%2")
                          .arg(QString(seed).replace(QStringLiteral("__"), QStringLiteral(".")), seed);
    script << QStringLiteral("SET session_replication_role = origin");
    db::Transaction tx(c);
    c.executeScript(script.join(QStringLiteral(";\n")));
    tx.commit();
}

void emptyWorkDatabase(Template &t, const db::ConnectionSettings &settings)
{
    for (int attempt = 1;; ++attempt) {
        try {
            if (!t.maintenance)
                t.maintenance = std::make_unique<db::Connection>(settings);
            emptyWith(t, *t.maintenance);
            return;
        } catch (const db::DbError &) {
            // The kept connection may have been ended (a test dropped it); once more on a new one.
            t.maintenance.reset();
            if (attempt == 2)
                throw;
        }
    }
}

// Keeps aside the rows that the schema steps wrote, for emptyWorkDatabase to put back, and notes every
// later change of the schema.
void keepSeedRows(Template &t, const db::ConnectionSettings &settings)
{
    db::Connection c(settings);
    db::ResultSet rs = c.query(QStringLiteral("SELECT table_schema || '.' || table_name FROM information_schema.tables "
                                              "WHERE table_type = 'BASE TABLE' AND table_schema IN (%1) "
                                              "AND table_name <> 'tbschemaversion'")
                                   .arg(schemaList()));
    while (rs.next())
        t.tables.append(rs.text(0));
    db::ResultSet owned = c.query(QStringLiteral(
        "SELECT n.nspname || '.' || tb.relname AS tbl, quote_ident(sn.nspname) || '.' || quote_ident(s.relname) AS seq, "
        "ps.seqstart AS start FROM pg_depend d JOIN pg_class s ON s.oid = d.objid AND s.relkind = 'S' "
        "JOIN pg_sequence ps ON ps.seqrelid = s.oid "
        "JOIN pg_namespace sn ON sn.oid = s.relnamespace JOIN pg_class tb ON tb.oid = d.refobjid "
        "JOIN pg_namespace n ON n.oid = tb.relnamespace WHERE d.deptype IN ('a', 'i')"));
    while (owned.next())
        t.sequences[owned.text(0)].append(
            QStringLiteral("SELECT setval('%1', %2, false)").arg(owned.text(1)).arg(owned.integer64(QStringLiteral("start"))));
    // Which tables hold rows, in one call: a table never written to has no page on disk, so only the
    // others are looked into (a probe of every table costs more than the emptying).
    c.executeScript(QStringList{
        QStringLiteral("CREATE SCHEMA surgivant_seed"),
        QStringLiteral("CREATE TABLE surgivant_seed.changes (tag TEXT)"),
        QStringLiteral("CREATE TABLE surgivant_seed.tables (name TEXT)"),
        QStringLiteral("INSERT INTO surgivant_seed.tables VALUES ('%1')").arg(t.tables.join(QStringLiteral("'), ('"))),
        QStringLiteral("CREATE FUNCTION surgivant_seed.filled_tables() RETURNS SETOF TEXT LANGUAGE plpgsql AS $$ "
                       "DECLARE t TEXT; filled BOOLEAN; BEGIN "
                       "FOR t IN SELECT name FROM surgivant_seed.tables LOOP "
                       "IF pg_relation_size(t::regclass) > 0 THEN "
                       "EXECUTE format('SELECT EXISTS (SELECT 1 FROM %s)', t) INTO filled; "
                       "IF filled THEN RETURN NEXT t; END IF; END IF; END LOOP; END $$"),
        QStringLiteral("CREATE FUNCTION surgivant_seed.note_change() RETURNS event_trigger LANGUAGE plpgsql SECURITY DEFINER AS "
                       "$$ BEGIN INSERT INTO surgivant_seed.changes VALUES (tg_tag); END $$")}
                        .join(QStringLiteral(";\n")));
    QStringList script;
    db::ResultSet filled = c.query(QStringLiteral("SELECT * FROM surgivant_seed.filled_tables()"));
    while (filled.next()) {
        const QString seed = filled.text(0).replace(u'.', QStringLiteral("__"));
        t.seeded.append(seed);
        script << QStringLiteral("CREATE TABLE surgivant_seed.%1 AS SELECT * FROM %2").arg(seed, filled.text(0));
    }
    script << QStringLiteral("CREATE EVENT TRIGGER surgivant_schema_changes ON ddl_command_end "
                             "EXECUTE FUNCTION surgivant_seed.note_change()");
    c.executeScript(script.join(QStringLiteral(";\n")));
    c.executeScript(QStringLiteral("DELETE FROM surgivant_seed.changes"));
}

Template &schemaTemplate()
{
    static Template t;
    static bool ready = false;
    if (ready)
        return t;
    if (usePostgres()) {
        const db::ConnectionSettings server = postgresServer();
        const qint64 pid = QCoreApplication::applicationPid();
        t.pgDatabase = QStringLiteral("surgivant_t%1_template").arg(pid);
        t.pgWork = QStringLiteral("surgivant_t%1").arg(pid);
        qAddPostRoutine(dropProcessDatabases);
        {
            db::Connection admin(server);
            admin.executeScript(QStringLiteral("DROP DATABASE IF EXISTS ") + t.pgDatabase);
            admin.executeScript(QStringLiteral("CREATE DATABASE ") + t.pgDatabase);
        }
        db::ConnectionSettings s = server;
        s.database = t.pgDatabase;
        hospital_db::open(s, hospital_db::Demo::Never);
        keepSeedRows(t, s);
        makeWorkDatabase(t);
        s.database = t.pgWork;
        db::Connection work(s);
        t.fingerprint = schemaFingerprint(work);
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
            // One test at a time holds the process's database; a second one open at once gets its own.
            m_settings = postgresServer();
            if (!t.workInUse) {
                m_settings.database = t.pgWork;
                if (t.workUsed)
                    emptyWorkDatabase(t, m_settings);
                t.workInUse = t.workUsed = true;
                m_holdsWork = true;
            } else {
                m_pgDatabase = QStringLiteral("surgivant_t%1_%2").arg(QCoreApplication::applicationPid()).arg(n);
                db::Connection admin(m_settings);
                admin.executeScript(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2 STRATEGY FILE_COPY")
                                        .arg(m_pgDatabase, t.pgDatabase));
                m_settings.database = m_pgDatabase;
            }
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
            m_settings.sqlitePath = schemaTemplate().dir.filePath(QStringLiteral("empty%1/hospital.db").arg(n));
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
    if (!m_roles.isEmpty()) {
        try {
            // The roles' rights in the database go first: a role with rights cannot be dropped.
            db::ConnectionSettings owner = postgresServer();
            owner.database = m_settings.database;
            db::Connection c(owner);
            db::Connection admin(postgresServer());
            for (const QString &role : std::as_const(m_roles)) {
                c.executeScript(QStringLiteral("DROP OWNED BY ") + role);
                admin.executeScript(QStringLiteral("DROP ROLE IF EXISTS ") + role);
            }
        } catch (const db::DbError &e) {
            qWarning("Cannot drop the test roles: %s", e.what());
        }
        m_roles.clear();
    }
    if (m_holdsWork) {
        schemaTemplate().workInUse = false;
        m_holdsWork = false;
    } else if (!m_pgDatabase.isEmpty()) {
        try {
            dropPgDatabase(m_pgDatabase);
        } catch (const db::DbError &e) {
            qWarning("Cannot drop the test database: %s", e.what());
        }
        m_pgDatabase.clear();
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
