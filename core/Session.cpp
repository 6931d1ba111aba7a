#include "Session.h"

#include "DbError.h"

namespace core {

namespace {
Session theSession;
} // namespace

Session &session()
{
    return theSession;
}

void resetSession()
{
    theSession = Session();
}

db::Connection &connection()
{
    if (!theSession.connection)
        throw db::DbError(QStringLiteral("The connection cannot be used to perform this operation. It is either "
                                         "closed or invalid in this context."),
                          QStringLiteral("3709"));
    return *theSession.connection;
}

} // namespace core
