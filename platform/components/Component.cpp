/*
 * Holds one process-wide pointer to the signed-in connection, which components use unless they
 * have been given their own.
 */
#include "Component.h"

#include "Connection.h"
#include "DbError.h"

namespace components {

QString ConnectionString(const db::Connection &connection)
{
    return connection.settings().toString();
}

namespace {
// Borrowed, not owned: it must be reset before the connection is destroyed.
db::Connection *theSignedInConnection = nullptr;
} // namespace

db::Connection *signedInConnection()
{
    return theSignedInConnection;
}

void setSignedInConnection(db::Connection *connection)
{
    theSignedInConnection = connection;
}

Component::Component(const QString &progId, QObject *parent) : QObject(parent), m_progId(progId) {}

db::Connection &Component::connection() const
{
    if (m_connection)
        return *m_connection;
    if (!theSignedInConnection)
        throw db::DbError(QStringLiteral("The connection cannot be used to perform this operation. It is either "
                                         "closed or invalid in this context."),
                          QStringLiteral("3709"));
    return *theSignedInConnection;
}

bool Component::attach(const QString &connectionString)
{
    db::Connection *shared = theSignedInConnection;
    // Only the incoming text is trimmed before the comparison. On a mismatch m_connection stays as
    // it was, so connection() still falls back to the shared one if none was set.
    if (!shared || connectionString.trimmed() != ConnectionString(*shared))
        return false;
    m_connection = shared;
    return true;
}

} // namespace components
