#pragma once

#include "ResultSet.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace db {

class Connection;

// The type a command parameter declares; the value is converted to it before the call.
enum class ParamType {
    VarChar,  // text of at most the parameter's size
    Double,   // double-precision floating point
    Currency, // money: a number kept to four decimals
    Int32,    // a 32-bit whole number
};

// A stored procedure called as a command with named, typed input parameters: each value lands in the
// procedure's parameter of that name whatever the order they were added in, and is converted to its
// declared type first. A text longer than its size, a value that does not convert or a name the
// procedure does not declare fails before anything runs, as the server would refuse it.
class ProcedureCommand
{
public:
    ProcedureCommand(Connection &connection, QString procedure);

    // `name` may carry the server's leading "@". `size` counts characters and matters for VarChar only.
    ProcedureCommand &addParameter(const QString &name, ParamType type, int size, const QVariant &value);

    ResultSet execute();

private:
    struct Parameter
    {
        QString name;
        ParamType type;
        int size;
        QVariant value;
    };

    QVariant converted(const Parameter &parameter) const;

    Connection &m_connection;
    QString m_procedure;
    QList<Parameter> m_parameters;
};

} // namespace db
