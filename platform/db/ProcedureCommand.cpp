/*
 * Turns values added by name into the positional argument list that Connection::call takes.
 * addParameter merely records them; the checks wait for execute, which finds the procedure, puts
 * each converted value at its declared position and fills the gaps before it with defaults. A
 * name, value or gap that does not fit throws a DbError before the call is made. The command keeps
 * a reference to its connection, which must outlive it.
 */
#include "ProcedureCommand.h"

#include "Connection.h"
#include "DbError.h"
#include "ProcedureRegistry.h"

#include <cmath>
#include <limits>

namespace db {

namespace {

// Removes one leading "@", so "@Qty" and "Qty" name the same parameter.
QString bareName(const QString &name)
{
    const QString trimmed = name.trimmed();
    return trimmed.startsWith(u'@') ? trimmed.mid(1) : trimmed;
}

DbError conversionError(const QString &procedure, const QString &name, const QString &typeName)
{
    return DbError(QStringLiteral("Error converting the value of parameter '@%1' of procedure %2 to %3.")
                       .arg(name, procedure, typeName),
                   QStringLiteral("8114"), QStringLiteral("EXEC ") + procedure);
}

} // namespace

ProcedureCommand::ProcedureCommand(Connection &connection, QString procedure)
    : m_connection(connection), m_procedure(std::move(procedure))
{
}

ProcedureCommand &ProcedureCommand::addParameter(const QString &name, ParamType type, int size, const QVariant &value)
{
    m_parameters.append({bareName(name), type, size, value});
    return *this;
}

QVariant ProcedureCommand::converted(const Parameter &p) const
{
    // Null passes for any declared type, without a size or range check.
    if (p.value.isNull())
        return {};
    bool ok = false;
    switch (p.type) {
    case ParamType::VarChar: {
        const QString text = p.value.toString();
        // A size of 0 or less sets no limit.
        if (p.size > 0 && text.size() > p.size)
            throw DbError(QStringLiteral("String or binary data would be truncated in parameter '@%1' of procedure %2 "
                                         "(%3 characters, at most %4).")
                              .arg(p.name, m_procedure)
                              .arg(text.size())
                              .arg(p.size),
                          QStringLiteral("8152"), QStringLiteral("EXEC ") + m_procedure);
        return text;
    }
    case ParamType::Double: {
        const double v = p.value.toDouble(&ok);
        // The text "inf" or "nan" converts to a double without an error, hence the separate test
        // for a finite value.
        if (!ok || !std::isfinite(v))
            throw conversionError(m_procedure, p.name, QStringLiteral("float"));
        return v;
    }
    case ParamType::Currency: {
        const double v = p.value.toDouble(&ok);
        if (!ok || !std::isfinite(v) || std::fabs(v) > 922337203685477.0)
            throw conversionError(m_procedure, p.name, QStringLiteral("money"));
        // Rounds to four decimals: 1.23456 becomes 12345.6, then 12346, then 1.2346.
        return std::round(v * 10000.0) / 10000.0;
    }
    case ParamType::Int32: {
        const double v = p.value.toDouble(&ok);
        // Checked as a double before the cast, which is undefined outside the target's range. NaN
        // fails the comparison with its own trunc, and infinity fails the bounds.
        if (!ok || v != std::trunc(v) || v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
            throw conversionError(m_procedure, p.name, QStringLiteral("int"));
        return qint32(v);
    }
    }
    return p.value;
}

ResultSet ProcedureCommand::execute()
{
    const Procedure *procedure = m_connection.procedures().find(m_procedure, m_connection.currentDatabase());
    if (!procedure)
        return m_connection.call(m_procedure); // fails as the server does for an unknown procedure

    QVariantList args;
    QList<bool> given;
    for (const Parameter &p : m_parameters) {
        qsizetype at = -1;
        for (qsizetype i = 0; i < procedure->params.size(); ++i)
            if (procedure->params.at(i).name.compare(p.name, Qt::CaseInsensitive) == 0)
                at = i;
        if (at < 0)
            throw DbError(QStringLiteral("@%1 is not a parameter for procedure %2.").arg(p.name, procedure->name),
                          QStringLiteral("8145"), QStringLiteral("EXEC ") + m_procedure);
        // Both lists grow together, and only as far as the highest position given. With parameters
        // a, b, c and a value for b alone, they end at two entries: a is filled below and c is not
        // passed.
        while (args.size() <= at) {
            args.append(QVariant());
            given.append(false);
        }
        // Names match without regard to case, so "@Id" and "id" count as the same parameter given
        // twice.
        if (given.at(at))
            throw DbError(QStringLiteral("Procedure or function %1 has too many arguments specified.").arg(procedure->name),
                          QStringLiteral("8144"), QStringLiteral("EXEC ") + m_procedure);
        args[at] = converted(p);
        given[at] = true;
    }
    // Positions up to the last one given are checked here; parameters declared after it are left
    // to the call.
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (given.at(i))
            continue;
        const ProcedureParam &declared = procedure->params.at(i);
        if (!declared.hasDefault)
            throw DbError(QStringLiteral("Procedure or function '%1' expects parameter '@%2', which was not supplied.")
                              .arg(procedure->name, declared.name),
                          QStringLiteral("201"), QStringLiteral("EXEC ") + m_procedure);
        args[i] = declared.defaultValue;
    }
    return m_connection.call(m_procedure, args);
}

} // namespace db
