#pragma once

#include "ResultSet.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace db {

class Connection;

// One declared parameter of a stored procedure; a parameter with a default may be left out.
struct ProcedureParam
{
    QString name;
    bool hasDefault = false;
    QVariant defaultValue = {};
};

inline ProcedureParam param(const QString &name) { return {name}; }
inline ProcedureParam optionalParam(const QString &name, const QVariant &defaultValue = {})
{
    return {name, true, defaultValue};
}

// Whether a procedure changes data: those that do run as one transaction.
enum class ProcAccess { Reads, Writes };

using ProcedureBody = std::function<ResultSet(Connection &, const QVariantList &args)>;

struct Procedure
{
    QString database;
    QString name;
    QList<ProcedureParam> params;
    ProcAccess access = ProcAccess::Reads;
    ProcedureBody body;
};

// A scalar function of the database, called inside statements. Its body is one portable query whose
// first column of the first row is the result, with the arguments as $1, $2, ...; parameter and
// result types are schema type words (TEXT, INTEGER, FLOAT, DATETIME, ...). Where functions live in
// the schema (PostgreSQL), the schema step `step` installs it: a changed body needs a new step.
struct DatabaseFunction
{
    QString database;
    QString name;
    QStringList paramTypes;
    QString returnType;
    QString body;
    int step = 0;
};

// The stored procedures and functions of the hospital database, by database and name (without regard
// to case, as the server looks them up).
class ProcedureRegistry
{
public:
    void add(const QString &qualifiedName, QList<ProcedureParam> params, ProcAccess access, ProcedureBody body);
    void addFunction(const QString &qualifiedName, QStringList paramTypes, QString returnType, QString body,
                     int step = 0);

    // `qualifiedName` as code writes it: "STATION..sp_X", "Station.dbo.sp_X", or "sp_X" in `currentDatabase`.
    const Procedure *find(const QString &qualifiedName, const QString &currentDatabase = QStringLiteral("STATION")) const;
    // The number of parameters the procedure declares; 0 when there is no such procedure.
    int paramCount(const QString &database, const QString &procedure) const;
    const QList<DatabaseFunction> &functions() const { return m_functions; }

    // Splits "DB..name" / "DB.dbo.name" / "name" into database and name.
    static std::pair<QString, QString> splitName(const QString &qualifiedName, const QString &currentDatabase);

private:
    static QString key(const QString &database, const QString &name);
    QHash<QString, Procedure> m_procedures;
    QList<DatabaseFunction> m_functions;
};

} // namespace db
