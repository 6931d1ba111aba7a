/*
 * Compares against the client code the session holds at each call.
 */
#include "ClientCodes.h"

#include "Session.h"

namespace core::ClientCodes {

bool IsClient(QLatin1StringView client)
{
    return session().HospitalInfo.ClientCode == client;
}

} // namespace core::ClientCodes
