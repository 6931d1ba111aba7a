#include "Component.h"

#include "Connection.h"
#include "Session.h"

namespace components {

QString ConnectionString(const db::Connection &connection)
{
    return connection.settings().toString();
}

Component::Component(const QString &progId, QObject *parent) : QObject(parent), m_progId(progId) {}

db::Connection &Component::connection() const
{
    return m_connection ? *m_connection : core::connection();
}

bool Component::attach(const QString &connectionString)
{
    db::Connection *shared = core::session().connection;
    if (!shared || connectionString.trimmed() != ConnectionString(*shared))
        return false;
    m_connection = shared;
    return true;
}

} // namespace components
