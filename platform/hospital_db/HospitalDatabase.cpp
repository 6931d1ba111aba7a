/*
 * Opens a hospital database and brings its schema to the state the shipped step files describe.
 * open() makes an embedded file if there is none, connects, and compares the step numbers recorded
 * in tbSchemaVersion with the resource files; whatever is lacking goes to upgrade(), which works
 * under a SchemaLock. The step files serve twice: upgrade() runs them, and they are parsed for the
 * indexes that should exist afterwards. The procedures must be attached to a connection before
 * upgrade(), which installs their database functions along with the steps. Demo data is loaded
 * when a schema is created or by a separate command.
 */
#include "HospitalDatabase.h"
#include "AccessCodes.h"
#include "DemoSchedule.h"
#include "DbError.h"
#include "FoldedCopies.h"
#include "SqlText.h"
#include "ProcedureRegistry.h"
#include "Procedures.h"
#include "Transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

#include <sqlite3.h>
#include <optional>

namespace hospital_db {

namespace {

// The advisory-lock key PostgreSQL workstations take while one of them changes the schema.
constexpr qint64 schemaLockKey = 0x5375726769766e74; // "Surgivnt"

// An unreadable file throws instead of reading as empty text: an empty script would let upgrade()
// record a step whose statements had not run.
QString readResource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw db::DbError(QStringLiteral("The schema file %1 cannot be read.").arg(path), QStringLiteral("S1000"));
    return QString::fromUtf8(file.readAll());
}

// Where a demo file stands among the others: by the number it is named with, a step's number, or a
// part's (four digits, "5107" for part 5.107), which comes before that part's steps. The subsystems from
// 10 on have six-digit numbers, and so follow every lower one rather than sort in among them by name.
std::pair<qint64, QString> demoOrder(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const QString number = name.section(u'_', 0, 0);
    bool isNumber = false;
    qint64 order = number.toLongLong(&isNumber);
    // A four-digit number is scaled to the steps' five digits: 5107 becomes 51070, ahead of 51071,
    // while 100010 stays as it is and follows both. A name without a leading number gets 0 and
    // comes first; equal numbers are settled by the file name, the second half of the pair.
    if (isNumber && number.size() == 4)
        order *= 10;
    return {isNumber ? order : 0, name};
}

QString stepList(const QList<int> &steps)
{
    QStringList numbers;
    for (int n : steps)
        numbers.append(QString::number(n));
    return numbers.join(QStringLiteral(", "));
}

// The version table and, on PostgreSQL, a schema per hospital database: what the steps are recorded in.
void bootstrap(db::Connection &c)
{
    // One transaction, so that the schemas and the version table appear together or not at all.
    // upgrade() takes the table's existence as the sign that the database has been set up. The
    // schemas come first because the table is created in one of them.
    db::Transaction tx(c);
    if (c.engine() == db::Engine::PostgreSQL)
        for (const QString &database : db::Dialect::databases())
            c.executeScript(QStringLiteral("CREATE SCHEMA IF NOT EXISTS ") + c.dialect().schemaName(database));
    c.executeScript(QStringLiteral("CREATE TABLE STATION..tbSchemaVersion ("
                                   "Step INTEGER PRIMARY KEY, Name VARCHAR(200) NOT NULL, AppliedOn DATETIME NOT NULL)"),
                    true);
    tx.commit();
}

// A schema step may build an index over a large table: it runs without the statement time-out, which
// comes back however the upgrade ends.
class NoStatementTimeout
{
public:
    explicit NoStatementTimeout(db::Connection &c) : m_connection(c), m_seconds(c.commandTimeout())
    {
        // The old value was read in the initializer list, before this line overwrites it; the
        // destructor needs it to put the setting back.
        c.setCommandTimeout(0);
    }
    // Runs on an exception too, so a failed upgrade does not leave the connection without its
    // time-out.
    ~NoStatementTimeout() { m_connection.setCommandTimeout(m_seconds); }
    NoStatementTimeout(const NoStatementTimeout &) = delete;
    NoStatementTimeout &operator=(const NoStatementTimeout &) = delete;

private:
    db::Connection &m_connection;
    int m_seconds;
};

// Words the refusal for open(), whether this workstation may not upgrade or the database user may
// not. With steps 11210 and 11211 missing it says that the database needs 2 steps (11210, 11211);
// missing indexes are joined on with "and". At least one of the two lists must hold something, or
// the sentence has a gap.
db::DbError behindError(db::Connection &c, const SchemaStatus &status, const QString &reason)
{
    QStringList lacks;
    if (!status.missing.isEmpty())
        lacks.append(QStringLiteral("needs %1 schema step(s) of this version of Surgivant (%2)")
                         .arg(status.missing.size())
                         .arg(stepList(status.missing)));
    if (!status.missingIndexes.isEmpty())
        lacks.append(QStringLiteral("lacks %1 index(es) of its schema (%2)")
                         .arg(status.missingIndexes.size())
                         .arg(status.missingIndexes.join(QStringLiteral(", "))));
    // The four texts go in through a single arg() call, so a percent sign followed by a digit
    // inside the server's message in reason is not taken for a place marker.
    return db::DbError(QStringLiteral("The hospital database %1 %2, and %3.\n\nAsk the database administrator to run\n"
                                      "    %4\nwith a database user that may change the schema, then start Surgivant again.")
                           .arg(c.settings().toString(), lacks.join(QStringLiteral(" and ")), reason, upgradeCommand()),
                       QStringLiteral("SCHEMA"), {}, db::ErrorKind::Permission);
}

// What the shipped steps leave standing, read from their statements in step order: the indexes they
// create, less those dropped again or gone with their table, on the table's latest name.
QList<SchemaIndex> readSchemaIndexes(db::Engine engine)
{
    const auto pattern = [](const char *re) {
        return QRegularExpression(QString::fromLatin1(re), QRegularExpression::CaseInsensitiveOption
                                                               | QRegularExpression::DotMatchesEverythingOption);
    };
    // The patterns are anchored at the start, so a statement counts by its first words. Capture 1
    // is the index or the table, with any database prefix; for CREATE INDEX capture 2 is the
    // table, for RENAME the new name.
    static const QRegularExpression createIndex =
        pattern("^CREATE\\s+(?:UNIQUE\\s+)?INDEX\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?([\\w.]+)\\s+ON\\s+([\\w.]+)");
    static const QRegularExpression dropIndex = pattern("^DROP\\s+INDEX\\s+(?:IF\\s+EXISTS\\s+)?([\\w.]+)");
    static const QRegularExpression dropTable = pattern("^DROP\\s+TABLE\\s+(?:IF\\s+EXISTS\\s+)?([\\w.]+)");
    static const QRegularExpression renameTable = pattern("^ALTER\\s+TABLE\\s+([\\w.]+)\\s+RENAME\\s+TO\\s+([\\w.]+)");
    // Takes what follows the last dot: "STATION..ixA" gives "ixA", and a name without a dot stays
    // whole. The catalogues that missingIndexes() reads list index names without a prefix.
    const auto unqualified = [](const QString &name) { return name.section(u'.', -1); };
    QList<SchemaIndex> indexes;
    const auto find = [&](const QString &name) {
        return std::find_if(indexes.begin(), indexes.end(),
                            [&](const SchemaIndex &i) { return i.name.compare(name, Qt::CaseInsensitive) == 0; });
    };
    // Replays the steps in number order, which matters: a drop or a rename acts on the indexes
    // collected so far, so another order would leave a different list.
    for (const SchemaStep &step : schemaSteps()) {
        const QString resource = step.resource(engine);
        if (resource.isEmpty())
            continue;
        for (const QString &statement : db::sqltext::splitScript(readResource(resource))) {
            if (const auto m = createIndex.match(statement); m.hasMatch()) {
                const QString name = unqualified(m.captured(1));
                // An index created again under the same name replaces its earlier entry, so a name
                // stands in the list once, with its latest statement.
                if (const auto it = find(name); it != indexes.end())
                    indexes.erase(it);
                indexes.append({name, m.captured(2).toLower(), statement});
            } else if (const auto d = dropIndex.match(statement); d.hasMatch()) {
                if (const auto it = find(unqualified(d.captured(1))); it != indexes.end())
                    indexes.erase(it);
            } else if (const auto t = dropTable.match(statement); t.hasMatch()) {
                // Indexes vanish with their table. Tables are compared in lower case but with
                // their prefix, so a step has to write the table the same way here as in its
                // CREATE INDEX.
                indexes.removeIf([&](const SchemaIndex &i) { return i.table == t.captured(1).toLower(); });
            } else if (const auto r = renameTable.match(statement); r.hasMatch()) {
                // Rewrites the stored statement so that it still runs after the rename: "CREATE
                // INDEX ixA ON STATION..tbOld (IdNum)" becomes "... ON STATION..tbNew (IdNum)".
                // The old name is escaped because its dots would match any character, and the
                // closing word boundary keeps tbOld from matching the start of tbOlder.
                const QRegularExpression on(QStringLiteral("(\\bON\\s+)%1\\b").arg(QRegularExpression::escape(r.captured(1))),
                                            QRegularExpression::CaseInsensitiveOption);
                for (SchemaIndex &i : indexes)
                    if (i.table == r.captured(1).toLower()) {
                        i.table = r.captured(2).toLower();
                        i.statement.replace(on, QStringLiteral("\\1") + r.captured(2));
                    }
            }
        }
    }
    return indexes;
}

} // namespace

// On PostgreSQL the call waits until the other holder lets go. The advisory lock belongs to the
// session and not to a transaction, so it outlasts the commits of the single steps; on SQLite the
// one transaction plays that part and encloses them.
SchemaLock::SchemaLock(db::Connection &c) : m_connection(c)
{
    if (c.engine() == db::Engine::SQLite)
        m_transaction.emplace(c);
    else
        c.query(QStringLiteral("SELECT pg_advisory_lock(?)"), {schemaLockKey});
}

SchemaLock::~SchemaLock()
{
    if (m_connection.engine() == db::Engine::SQLite)
        return; // the transaction rolls back unless committed
    // An exception leaving a destructor would end the program, above all while another one is
    // already unwinding, so a failed release is only logged.
    try {
        m_connection.query(QStringLiteral("SELECT pg_advisory_unlock(?)"), {schemaLockKey});
    } catch (const db::DbError &e) {
        qWarning("Releasing the schema lock failed: %s", e.what()); // the session's end releases it too
    }
}

// On SQLite this is what makes the work done under the lock last. On PostgreSQL there is no
// transaction here, so the call does nothing: the steps have committed one by one, and the
// destructor releases the lock.
void SchemaLock::commit()
{
    if (m_transaction)
        m_transaction->commit();
}

// An empty result is a valid answer: upgrade() then runs no script but still records the step.
QString SchemaStep::resource(db::Engine engine) const
{
    if (!common.isEmpty())
        return common;
    return engine == db::Engine::PostgreSQL ? postgresql : sqlite;
}

QList<SchemaStep> schemaSteps()
{
    // "11210_wards.sqlite.sql" gives 11210, "wards" and "sqlite"; "11210_wards.sql" gives an empty
    // engine. The name is matched lazily, otherwise it would swallow ".sqlite" and the file would
    // pass for one common to both engines.
    static const QRegularExpression fileName(QStringLiteral("^(\\d+)_(.+?)(?:\\.(sqlite|postgresql))?\\.sql$"));
    // Keyed by number, so the steps come out in number order whatever order the iterator finds the
    // files in.
    QMap<int, SchemaStep> steps;
    QDirIterator it(QStringLiteral(":/hospital_db/schema"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const auto m = fileName.match(info.fileName());
        if (!m.hasMatch())
            continue;
        const int number = m.captured(1).toInt();
        const QString engine = m.captured(3);
        SchemaStep &step = steps[number];
        // operator[] has just made an empty entry if the number is new, and an empty database name
        // tells that apart from a second file of a known step. The database is the name of the
        // folder the file lies in.
        const bool first = step.database.isEmpty();
        if (first) {
            step.number = number;
            step.database = info.dir().dirName();
            step.name = m.captured(2);
        }
        QString &slot = engine.isEmpty() ? step.common : engine == QLatin1String("sqlite") ? step.sqlite : step.postgresql;
        // A number met again in another folder or under another name is refused: 11210_a.sql and
        // 11210_b.sql cannot both ship. The number is the primary key of tbSchemaVersion and all
        // that appliedSteps() reads back, so one of them would count as applied because of the
        // other.
        const bool clash = !slot.isEmpty() || (!first && (step.database != info.dir().dirName() || step.name != m.captured(2)))
                           || (!step.common.isEmpty() && (!step.sqlite.isEmpty() || !step.postgresql.isEmpty()))
                           || (engine.isEmpty() && (!step.sqlite.isEmpty() || !step.postgresql.isEmpty()));
        if (clash)
            throw db::DbError(QStringLiteral("Two schema steps carry the number %1 (%2).").arg(number).arg(info.filePath()),
                              QStringLiteral("S1000"));
        slot = info.filePath();
    }
    return steps.values();
}

// The table is looked for first because on a new database the SELECT would fail. A version table
// without rows gives the same empty list, and schemaStatus() calls both new.
QList<int> appliedSteps(db::Connection &connection)
{
    QList<int> applied;
    if (!connection.tableExists(QStringLiteral("STATION"), QStringLiteral("tbSchemaVersion")))
        return applied;
    db::ResultSet rs = connection.query(QStringLiteral("SELECT Step FROM STATION..tbSchemaVersion ORDER BY Step"));
    while (rs.next())
        applied.append(rs.integer(QStringLiteral("Step")));
    return applied;
}

// Both lists are built at the first call, whichever engine is asked for, and kept until the
// program ends, so the returned reference stays valid. The files are compiled-in resources and do
// not change meanwhile.
const QList<SchemaIndex> &schemaIndexes(db::Engine engine)
{
    static const QList<SchemaIndex> sqlite = readSchemaIndexes(db::Engine::SQLite);
    static const QList<SchemaIndex> postgresql = readSchemaIndexes(db::Engine::PostgreSQL);
    return engine == db::Engine::PostgreSQL ? postgresql : sqlite;
}

// Compares by name alone, in lower case on both sides; an index with the right name but other
// columns counts as present. The names returned keep the steps' spelling, which upgrade() relies
// on when it looks them up among schemaIndexes().
QStringList missingIndexes(db::Connection &connection)
{
    QStringList schemas;
    for (const QString &database : db::Dialect::databases())
        schemas.append(u'\'' + connection.dialect().schemaName(database) + u'\'');
    QSet<QString> present;
    // pg_indexes covers every schema of the PostgreSQL database, so the query is narrowed to the
    // hospital's own; an embedded file has one sqlite_master for everything.
    db::ResultSet rs = connection.engine() == db::Engine::PostgreSQL
                           ? connection.query(QStringLiteral("SELECT lower(indexname) FROM pg_indexes WHERE schemaname IN (%1)")
                                                  .arg(schemas.join(QStringLiteral(", "))))
                           : connection.query(QStringLiteral("SELECT lower(name) FROM sqlite_master WHERE type = 'index'"));
    while (rs.next())
        present.insert(rs.text(0));
    QStringList missing;
    for (const SchemaIndex &index : schemaIndexes(connection.engine()))
        if (!present.contains(index.name.toLower()))
            missing.append(index.name);
    return missing;
}

// Compares in both directions. With steps 10, 11210 and 11211 shipped and 10, 11210 and 11220
// applied, 11211 is missing and 11220 unknown. On a new database every shipped step is missing.
SchemaStatus schemaStatus(db::Connection &connection)
{
    SchemaStatus status;
    const QList<int> applied = appliedSteps(connection);
    status.isNew = applied.isEmpty();
    QList<int> shipped;
    for (const SchemaStep &step : schemaSteps()) {
        shipped.append(step.number);
        if (!applied.contains(step.number))
            status.missing.append(step.number);
    }
    for (int n : applied)
        if (!shipped.contains(n))
            status.unknown.append(n);
    // An index is only looked for once the steps that build it have all run.
    if (!status.isNew && status.missing.isEmpty() && status.unknown.isEmpty())
        status.missingIndexes = missingIndexes(connection);
    return status;
}

int upgrade(db::Connection &connection, Demo demo)
{
    // Declared before the lock, so the wait for another workstation's upgrade has no time-out
    // either, and the lock is released before the time-out comes back.
    const NoStatementTimeout untimed(connection);
    SchemaLock lock(connection);
    // Another workstation may have upgraded while this one waited for the lock.
    const bool created = !connection.tableExists(QStringLiteral("STATION"), QStringLiteral("tbSchemaVersion"));
    if (created)
        bootstrap(connection);
    const QList<int> applied = appliedSteps(connection);
    int count = 0;
    for (const SchemaStep &step : schemaSteps()) {
        if (applied.contains(step.number))
            continue;
        // The script, its functions and the version row commit together, so a step that fails
        // leaves no row and is tried again at the next upgrade. On PostgreSQL the steps before it
        // stay applied; on SQLite they roll back with the lock's transaction.
        db::Transaction tx(connection);
        const QString resource = step.resource(connection.engine());
        if (!resource.isEmpty())
            connection.executeScript(readResource(resource), true);
        // Functions are installed only along with the step they name. If a function changes while
        // its step number stays the same, databases that have that step keep the old one; give it
        // the number of a new step.
        for (const db::DatabaseFunction &f : connection.procedures().functions())
            if (f.step == step.number)
                connection.installFunction(f);
        // Recorded even when the step had no file for this engine; otherwise schemaStatus() would
        // report it missing at each start.
        connection.execute(QStringLiteral("INSERT INTO STATION..tbSchemaVersion (Step, Name, AppliedOn) "
                                          "VALUES (?, ?, GETDATE())"),
                           {step.number, step.database + u'/' + step.name});
        tx.commit();
        ++count;
    }
    // Looked up after the steps, so this finds indexes lost outside them. The stored statement
    // already names the table as it is called now, which the step's own text may not.
    if (const QStringList missing = missingIndexes(connection); !missing.isEmpty()) {
        db::Transaction tx(connection);
        for (const SchemaIndex &index : schemaIndexes(connection.engine()))
            if (missing.contains(index.name))
                connection.executeScript(index.statement, true);
        tx.commit();
    }
    keepFoldedCopies(connection);
    // Depends on whether this call made the version table, not on whether steps were missing: an
    // existing database that is merely behind gets no demo patients.
    if (created && demo == Demo::CreateWhenNew)
        loadDemoData(connection);
    lock.commit();
    return count;
}

// Each call fills a new registry, so connections opened separately do not share one.
std::shared_ptr<db::ProcedureRegistry> procedures()
{
    auto registry = std::make_shared<db::ProcedureRegistry>();
    registerProcedures(*registry);
    return registry;
}

void loadDemoData(db::Connection &connection, int accessCodeIterations)
{
    QStringList files;
    QDirIterator it(QStringLiteral(":/hospital_db/demo"), QDir::Files);
    while (it.hasNext())
        files.append(it.next());
    std::sort(files.begin(), files.end(), [](const QString &a, const QString &b) { return demoOrder(a) < demoOrder(b); });
    // One transaction around the scripts, the access codes and the schedule: a failure in any of
    // them takes the whole demo hospital back.
    db::Transaction tx(connection);
    for (const QString &file : files)
        connection.executeScript(readResource(file));
    loadDemoAccessCodes(connection, accessCodeIterations);
    loadDemoSchedule(connection);
    tx.commit();
}

namespace {

// A row whose value is empty or NULL does not count as a key. loadDemoHospital() refuses when this
// is true, missingConfiguration() complains when it is false.
bool holdsAccessCodeKey(db::Connection &connection)
{
    // Signing in enciphers the typed code with this key: without it nobody gets in.
    return db::value::integer(connection.scalar(QStringLiteral("SELECT COUNT(*) FROM PASSWORD..tbSystemConfiguration "
                                                               "WHERE ConfigKey = 'AccessCodeKey' AND ConfigValue <> ''")))
           > 0;
}

} // namespace

void loadDemoHospital(db::Connection &connection, int accessCodeIterations)
{
    // The tables counted below must exist, so the schema steps have to be applied first. Both
    // checks throw before anything is written.
    SchemaLock lock(connection);
    // Checked under the lock, so that two administrators at once cannot both find the database empty.
    const QString where = connection.settings().toString();
    if (db::value::integer(connection.scalar(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA..tbMaster"))) > 0)
        throw db::DbError(QStringLiteral("The hospital database %1 already holds patients: the demo hospital is loaded "
                                         "only into a new, empty database.")
                              .arg(where),
                          QStringLiteral("DEMO"));
    if (holdsAccessCodeKey(connection))
        throw db::DbError(QStringLiteral("The hospital database %1 is already configured: the demo hospital's access-code "
                                         "key and users would take the place of its own. The demo hospital is loaded only "
                                         "into a new, empty database.")
                              .arg(where),
                          QStringLiteral("DEMO"));
    loadDemoData(connection, accessCodeIterations);
    // Needed on SQLite, where the load's own transaction lies within the lock's and would be
    // rolled back with it.
    lock.commit();
}

QString missingConfiguration(db::Connection &connection)
{
    if (holdsAccessCodeKey(connection))
        return {};
    return QStringLiteral("The hospital database %1 holds no configuration (no access-code key), so nobody can sign in "
                          "to it. To try Surgivant on a new database, an administrator loads the demo hospital into it "
                          "with \"%2\"; a hospital's own database needs its configuration and users entered first.")
        .arg(connection.settings().toString(), loadDemoCommand());
}

QString loadDemoCommand()
{
    return QStringLiteral("surgivant --load-demo");
}

namespace {

void removeSqliteFile(const QString &path)
{
    // The suffixes are the side files SQLite keeps next to a database. A journal left behind could
    // be replayed into a later file of the same name. Removing one that does not exist merely
    // returns false.
    for (const char *suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(suffix));
}

// A new embedded file is built whole under a name of its own and only then put in place, so that no
// program ever opens a half-made hospital, and one that started at the same moment keeps the file of
// whichever finished first. A file this program did not make is never removed.
void createSqliteFile(const db::ConnectionSettings &settings, Demo demo)
{
    const QFileInfo target(settings.sqlitePath);
    if (!db::createPrivateFolder(target.absolutePath()))
        throw db::DbError(QStringLiteral("The folder %1 cannot be created.").arg(target.absolutePath()),
                          QStringLiteral("S1000"), {}, db::ErrorKind::Permission);
    db::ConnectionSettings building = settings;
    // For hospital.db and process 4242 the name is like ".hospital.db.4242-7ffc10.new". The
    // process number separates programs and the address of the local variable separates threads of
    // one program. It lies in the target's folder, so the final rename stays within one file
    // system.
    building.sqlitePath = QStringLiteral("%1/.%2.%3-%4.new")
                              .arg(target.absolutePath(), target.fileName())
                              .arg(QCoreApplication::applicationPid())
                              .arg(quintptr(&building), 0, 16);
    try {
        // Made first, for this user only: SQLite gives its journal files the permissions of the database.
        QFile file(building.sqlitePath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
            throw db::DbError(QStringLiteral("The hospital database %1 cannot be created: %2")
                                  .arg(building.sqlitePath, file.errorString()),
                              QStringLiteral("S1000"), {}, db::ErrorKind::Permission);
        // Left at zero bytes, which SQLite opens as a new, empty database.
        file.close();
        // Lives inside the try block, so the connection is gone before the file is renamed or,
        // after an error, removed.
        db::Connection c(building);
        c.setProcedures(procedures());
        upgrade(c, demo);
    } catch (...) {
        removeSqliteFile(building.sqlitePath);
        throw;
    }
    // QFile::rename() does not overwrite. If another program has put its file in place first, ours
    // is dropped and open() goes on with theirs; it is an error only when there is still no file.
    if (!QFile::rename(building.sqlitePath, settings.sqlitePath)) {
        removeSqliteFile(building.sqlitePath);
        if (!QFileInfo::exists(settings.sqlitePath))
            throw db::DbError(QStringLiteral("The hospital database %1 cannot be created.").arg(settings.sqlitePath),
                              QStringLiteral("S1000"), {}, db::ErrorKind::Permission);
    }
}

} // namespace

std::unique_ptr<db::Connection> open(const db::ConnectionSettings &settings, Demo demo, Upgrade upgradeMode)
{
    if (settings.engine == db::Engine::SQLite) {
        // A missing file means a new hospital, an empty one does not: SQLite would accept zero
        // bytes as a new database, and a lost hospital would silently be replaced by a fresh one.
        const QFileInfo file(settings.sqlitePath);
        if (!file.exists())
            createSqliteFile(settings, demo);
        else if (file.isFile() && file.size() == 0)
            throw db::DbError(QStringLiteral("The file %1 is empty: it is not a hospital database. Restore the "
                                             "database from its backup, or move the file away to start a new one.")
                                  .arg(settings.sqlitePath),
                              QStringLiteral("S1000"));
    }
    std::unique_ptr<db::Connection> connection;
    SchemaStatus status;
    // SQLite may notice a foreign file only when it first reads it, so the first queries stand in
    // the same try block as the opening.
    try {
        connection = std::make_unique<db::Connection>(settings);
        connection->setProcedures(procedures());
        status = schemaStatus(*connection);
    } catch (const db::DbError &e) {
        // SQLite's extended result codes carry the basic code in their low byte, which the mask
        // takes out: 26 and 282 both give 26, SQLITE_NOTADB. A code that is not a number, such as
        // "S1000", converts to 0 and does not match.
        if (settings.engine == db::Engine::SQLite && (e.code().toInt() & 0xff) == SQLITE_NOTADB)
            throw db::DbError(QStringLiteral("The file %1 is not a hospital database (%2). Restore the database from "
                                             "its backup, or move the file away to start a new one.")
                                  .arg(settings.sqlitePath, e.message()),
                              e.code());
        throw;
    }
    // Comes before the test for missing steps, so a database that has unknown steps and lacks
    // others is refused rather than changed by this older program.
    if (!status.unknown.isEmpty())
        throw db::DbError(QStringLiteral("The hospital database %1 was brought up to date by a newer version of "
                                         "Surgivant: it holds schema step(s) %2, which this version does not know. "
                                         "Install the newer version on this workstation.")
                              .arg(settings.toString(), stepList(status.unknown)),
                          QStringLiteral("SCHEMA"));
    if (!status.missing.isEmpty() || !status.missingIndexes.isEmpty()) {
        if (upgradeMode == Upgrade::Never)
            throw behindError(*connection, status, QStringLiteral("this workstation does not change the schema"));
        try {
            // Called without a demo argument, so nothing is loaded here: a new PostgreSQL database
            // leaves with its tables but no demo hospital.
            upgrade(*connection);
        } catch (const db::DbError &e) {
            // A refused permission is reworded with the command to run; other failures pass on
            // unchanged. The status shown is the one read before the attempt.
            if (e.kind() == db::ErrorKind::Permission)
                throw behindError(*connection, status,
                                  QStringLiteral("the database user may not change the schema (%1)").arg(e.message()));
            throw;
        }
    }
    // Left until the schema is up to date, because both calls work on the hospital's tables.
    connection->setSessionSetup(keepFoldedCopies);
    refoldEmptiedCopies(*connection);
    return connection;
}

QString upgradeCommand()
{
    return QStringLiteral("surgivant --upgrade-database");
}

} // namespace hospital_db
