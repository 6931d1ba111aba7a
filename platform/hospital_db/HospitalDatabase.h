#pragma once

#include "AccessCodes.h"
#include "Connection.h"
#include "Transaction.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

// The hospital database of the embedded and PostgreSQL deployments: its schema as numbered steps per
// database, its stored procedures and functions, and the demo hospital.
//
// Schema steps are files schema/<DATABASE>/<number>_<name>.sql, or <number>_<name>.sqlite.sql and
// .postgresql.sql where the engines' SQL differs (a step with only one engine's file does nothing on the
// other). Numbers never collide between subsystems: a step of subsystem S for its part P takes
// S * 10000 + P * 10 + n (n = 0..9), so part 1.121 has 11210..11219 and part 6.104 61040..61049; the
// steps below 10000 belong to the foundation.
namespace hospital_db {

struct SchemaStep
{
    int number;
    QString database;
    QString name;
    QString common;     // the file both engines run, or empty
    QString sqlite;     // the engine's own file, or empty
    QString postgresql; // the engine's own file, or empty

    // The file this engine runs for the step; empty when it has nothing to run.
    QString resource(db::Engine engine) const;
};

// Every schema step shipped with the program, in number order.
QList<SchemaStep> schemaSteps();
// The steps already applied to this database (none on a new one). Reads only.
QList<int> appliedSteps(db::Connection &connection);

// An index that the shipped steps leave standing, with the statement that builds it as it stands now.
struct SchemaIndex
{
    QString name;      // as the steps write it
    QString table;     // lower case, as the steps name it
    QString statement; // the step's CREATE INDEX, on the table's latest name
};
// The indexes the shipped steps build on this engine and do not drop again.
const QList<SchemaIndex> &schemaIndexes(db::Engine engine);
// Those of them the database lacks (a copy restored without them, an index dropped by hand). Reads only.
QStringList missingIndexes(db::Connection &connection);

// How the database's schema stands against this program's.
struct SchemaStatus
{
    QList<int> missing;         // shipped steps not applied yet
    QList<int> unknown;         // applied steps this program does not ship: a newer program applied them
    QStringList missingIndexes; // indexes of the applied steps that the database lacks
    bool isNew = false;         // nothing applied yet
};
SchemaStatus schemaStatus(db::Connection &connection);

enum class Demo { CreateWhenNew, Never };

// Holds the database while its schema changes, so that workstations upgrading at once take turns: a
// PostgreSQL advisory lock, or on SQLite a write transaction that commit() ends (unreleased, it rolls
// back). Workstations that only start on an up-to-date database never take it.
class SchemaLock
{
public:
    explicit SchemaLock(db::Connection &connection);
    ~SchemaLock();
    SchemaLock(const SchemaLock &) = delete;
    SchemaLock &operator=(const SchemaLock &) = delete;

    void commit();

private:
    db::Connection &m_connection;
    std::optional<db::Transaction> m_transaction;
};

// Applies every step not yet applied, under a database lock (PostgreSQL advisory lock, SQLite write
// transaction) and re-reading the applied steps inside it, so that several workstations may start at
// once. Each step, with the database functions it installs, is one transaction. Then builds again the
// indexes the database lacks. With CreateWhenNew the demo hospital is loaded when this call created the
// schema. Gives the number of steps it applied.
int upgrade(db::Connection &connection, Demo demo = Demo::Never);

// All stored procedures and functions of the hospital database.
std::shared_ptr<db::ProcedureRegistry> procedures();

// Fills a new database with the demo hospital, its files in the order of the step or part numbers they
// are named with. Its users' access codes are hashed at the program's default strength; a test fixture
// may ask for a cheaper work factor.
void loadDemoData(db::Connection &connection, int accessCodeIterations = DefaultAccessCodeIterations);

// The demo hospital on a shared server comes only when an administrator asks for it: a new embedded
// file gets it when it is made, a new PostgreSQL database never by itself. loadDemoHospital() loads it
// under the schema lock into a database that holds neither patients nor a configuration yet, and
// throws db::DbError saying which one it holds otherwise, leaving it as it was.
void loadDemoHospital(db::Connection &connection, int accessCodeIterations = DefaultAccessCodeIterations);
// Why nobody can sign in to this database yet and what to do about it; empty when it is configured.
QString missingConfiguration(db::Connection &connection);
// The command an administrator runs to load the demo hospital.
QString loadDemoCommand();

enum class Upgrade { WhenBehind, Never };

// Opens the hospital database and attaches the procedures. An up-to-date schema is only read; one that
// is behind or lacks indexes is upgraded (unless told Never: then, as when the user may not change the
// schema, the error names the command that upgrades it); one that a newer program changed is refused. A
// new embedded file is built whole under a temporary name, with the demo hospital when asked, and then
// put in place; an empty file is refused, never replaced. On SQLite the connection keeps the folded
// copies of the texts it writes, and the copies another program emptied are folded again.
std::unique_ptr<db::Connection> open(const db::ConnectionSettings &settings, Demo demo = Demo::CreateWhenNew,
                                     Upgrade upgrade = Upgrade::WhenBehind);

// The command an administrator runs to bring a database's schema up to date.
QString upgradeCommand();

} // namespace hospital_db
