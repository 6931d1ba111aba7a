#pragma once

#include "Connection.h"

#include <QList>
#include <QString>
#include <memory>

// The hospital database of the embedded and PostgreSQL deployments: its schema as numbered steps per
// database, its stored procedures and functions, and the demo hospital.
namespace hospital_db {

struct SchemaStep
{
    int number;
    QString database;
    QString name;
    QString resource;
};

// Every schema step shipped with the program, in number order.
QList<SchemaStep> schemaSteps();
// The steps already applied to this database.
QList<int> appliedSteps(db::Connection &connection);
// Applies every step not yet applied, each in one transaction, then installs the database functions.
void upgrade(db::Connection &connection);

// All stored procedures and functions of the hospital database.
std::shared_ptr<db::ProcedureRegistry> procedures();

// Fills a new database with the demo hospital.
void loadDemoData(db::Connection &connection);

enum class Demo { CreateWhenNew, Never };

// Opens the hospital database: attaches the procedures, brings the schema up to date and, for an
// embedded file that did not exist yet, loads the demo hospital when asked.
std::unique_ptr<db::Connection> open(const db::ConnectionSettings &settings, Demo demo = Demo::CreateWhenNew);

} // namespace hospital_db
