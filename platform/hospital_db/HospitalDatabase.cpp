#include "HospitalDatabase.h"
#include "AccessCodes.h"
#include "DbError.h"
#include "Procedures.h"
#include "Transaction.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace hospital_db {

namespace {

QString readResource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw db::DbError(QStringLiteral("The schema file %1 cannot be read.").arg(path), QStringLiteral("S1000"));
    return QString::fromUtf8(file.readAll());
}

void bootstrap(db::Connection &c)
{
    if (c.engine() == db::Engine::PostgreSQL) {
        c.executeScript(QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"));
        for (const QString &database : db::Dialect::databases())
            c.executeScript(QStringLiteral("CREATE SCHEMA IF NOT EXISTS ") + c.dialect().schemaName(database));
    }
    c.executeScript(QStringLiteral("CREATE TABLE IF NOT EXISTS STATION..tbSchemaVersion ("
                                   "Step INTEGER PRIMARY KEY, Name TEXT NOT NULL, AppliedOn DATETIME NOT NULL)"),
                    true);
}

} // namespace

QList<SchemaStep> schemaSteps()
{
    static const QRegularExpression fileName(QStringLiteral("^(\\d+)_(.+)\\.sql$"));
    QList<SchemaStep> steps;
    QDirIterator it(QStringLiteral(":/hospital_db/schema"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const auto m = fileName.match(info.fileName());
        if (!m.hasMatch())
            continue;
        steps.append({m.captured(1).toInt(), info.dir().dirName(), m.captured(2), info.filePath()});
    }
    std::sort(steps.begin(), steps.end(), [](const SchemaStep &a, const SchemaStep &b) { return a.number < b.number; });
    for (qsizetype i = 1; i < steps.size(); ++i)
        if (steps.at(i).number == steps.at(i - 1).number)
            throw db::DbError(QStringLiteral("Two schema steps carry the number %1: %2 and %3.")
                                  .arg(steps.at(i).number)
                                  .arg(steps.at(i - 1).resource, steps.at(i).resource),
                              QStringLiteral("S1000"));
    return steps;
}

QList<int> appliedSteps(db::Connection &connection)
{
    bootstrap(connection);
    QList<int> applied;
    db::ResultSet rs = connection.query(QStringLiteral("SELECT Step FROM STATION..tbSchemaVersion ORDER BY Step"));
    while (rs.next())
        applied.append(rs.integer(QStringLiteral("Step")));
    return applied;
}

void upgrade(db::Connection &connection)
{
    const QList<int> applied = appliedSteps(connection);
    for (const SchemaStep &step : schemaSteps()) {
        if (applied.contains(step.number))
            continue;
        db::Transaction tx(connection);
        connection.executeScript(readResource(step.resource), true);
        connection.execute(QStringLiteral("INSERT INTO STATION..tbSchemaVersion (Step, Name, AppliedOn) "
                                          "VALUES (?, ?, GETDATE())"),
                           {step.number, step.database + u'/' + step.name});
        tx.commit();
    }
    connection.installFunctions();
}

std::shared_ptr<db::ProcedureRegistry> procedures()
{
    auto registry = std::make_shared<db::ProcedureRegistry>();
    registerProcedures(*registry);
    return registry;
}

void loadDemoData(db::Connection &connection)
{
    QStringList files;
    QDirIterator it(QStringLiteral(":/hospital_db/demo"), QDir::Files);
    while (it.hasNext())
        files.append(it.next());
    files.sort();
    db::Transaction tx(connection);
    for (const QString &file : files)
        connection.executeScript(readResource(file));
    loadDemoAccessCodes(connection);
    tx.commit();
}

std::unique_ptr<db::Connection> open(const db::ConnectionSettings &settings, Demo demo)
{
    bool isNew = false;
    if (settings.engine == db::Engine::SQLite) {
        isNew = !QFileInfo::exists(settings.sqlitePath);
        if (isNew)
            QDir().mkpath(QFileInfo(settings.sqlitePath).absolutePath());
    }
    auto connection = std::make_unique<db::Connection>(settings);
    connection->setProcedures(procedures());
    try {
        upgrade(*connection);
        if (isNew && demo == Demo::CreateWhenNew)
            loadDemoData(*connection);
    } catch (...) {
        if (isNew) {
            connection.reset();
            QFile::remove(settings.sqlitePath);
        }
        throw;
    }
    return connection;
}

} // namespace hospital_db
