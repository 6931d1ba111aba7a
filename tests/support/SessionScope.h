#pragma once

#include "Component.h"
#include "ProcessState.h"
#include "ReportEngine.h"
#include "Session.h"
#include "TestDatabase.h"

// Gives a test a fresh process state whose session, signed-in connection and report engine work on its
// database, as after start-up, and resets the state again when it ends.
class SessionScope
{
public:
    explicit SessionScope(TestDatabase &database)
    {
        core::resetProcessState();
        core::session().connection = &database.conn();
        components::setSignedInConnection(&database.conn());
        reports::setContext({&database.conn(), {}, {}, nullptr});
    }
    ~SessionScope()
    {
        core::resetProcessState();
    }
    SessionScope(const SessionScope &) = delete;
    SessionScope &operator=(const SessionScope &) = delete;
};
