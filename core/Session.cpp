/*
 * Turns the session's connection pointer into a reference, throwing while it is null.
 */
#include "Session.h"

#include "DbError.h"

namespace core {

db::Connection &connection()
{
    // Tested on each call, since the pointer starts null and can change.
    if (!session().connection)
        throw db::DbError(QStringLiteral("The connection cannot be used to perform this operation. It is either "
                                         "closed or invalid in this context."),
                          QStringLiteral("3709"));
    return *session().connection;
}

} // namespace core
