/*
 * Keeps procedures in a hash under a lower-cased "database.name" key, and functions in a list in
 * the order they were added. Both adding and finding go through splitName, so the different
 * spellings of a qualified name meet at one key.
 */
#include "ProcedureRegistry.h"

namespace db {

std::pair<QString, QString> ProcedureRegistry::splitName(const QString &qualifiedName, const QString &currentDatabase)
{
    const QString n = qualifiedName.trimmed();
    const int dot = n.indexOf(u'.');
    if (dot < 0)
        return {currentDatabase, n};
    // The database ends at the first dot and the name starts after the last, so "Station.dbo.sp_X"
    // and "Station..sp_X" both give Station and sp_X.
    const QString database = n.left(dot);
    const int last = n.lastIndexOf(u'.');
    return {database, n.mid(last + 1)};
}

QString ProcedureRegistry::key(const QString &database, const QString &name)
{
    return database.toLower() + u'.' + name.toLower();
}

void ProcedureRegistry::add(const QString &qualifiedName, QList<ProcedureParam> params, ProcAccess access,
                            ProcedureBody body)
{
    const auto [database, name] = splitName(qualifiedName, QStringLiteral("STATION"));
    // Adding a name again replaces the earlier procedure.
    m_procedures.insert(key(database, name), Procedure{database, name, std::move(params), access, std::move(body)});
}

void ProcedureRegistry::addFunction(const QString &qualifiedName, QStringList paramTypes, QString returnType,
                                    QString body, int step)
{
    const auto [database, name] = splitName(qualifiedName, QStringLiteral("STATION"));
    m_functions.append(
        DatabaseFunction{database, name, std::move(paramTypes), std::move(returnType), std::move(body), step});
}

const Procedure *ProcedureRegistry::find(const QString &qualifiedName, const QString &currentDatabase) const
{
    const auto [database, name] = splitName(qualifiedName, currentDatabase);
    const auto it = m_procedures.constFind(key(database, name));
    // Points into the hash, so it must not be kept across a later `add`.
    return it == m_procedures.constEnd() ? nullptr : &*it;
}

int ProcedureRegistry::paramCount(const QString &database, const QString &procedure) const
{
    const auto it = m_procedures.constFind(key(database, procedure));
    return it == m_procedures.constEnd() ? 0 : int(it->params.size());
}

} // namespace db
