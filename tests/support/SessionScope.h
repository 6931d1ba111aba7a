#pragma once

#include "Session.h"
#include "TestDatabase.h"

// Gives a test a fresh shared session on its database, and resets the session again when it ends.
class SessionScope
{
public:
    explicit SessionScope(TestDatabase &database)
    {
        core::resetSession();
        core::session().connection = &database.conn();
    }
    ~SessionScope() { core::resetSession(); }
    SessionScope(const SessionScope &) = delete;
    SessionScope &operator=(const SessionScope &) = delete;
};
