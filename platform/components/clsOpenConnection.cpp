#include "clsOpenConnection.h"

#include "Connection.h"

namespace components {

bool clsOpenConnection::EstablishedConnection(db::Connection &connection)
{
    // A connection whose session was lost opens again with its next statement; the statement of
    // account reads through the same one.
    setConnection(&connection);
    return true;
}

} // namespace components
