#pragma once

#include "SessionScope.h"
#include "TestDatabase.h"

#include <optional>

// A fresh test database that is also the shared session's connection, with the session reset around it.
class SessionDatabase : public TestDatabase
{
public:
    bool open()
    {
        m_scope.reset();
        if (!TestDatabase::open())
            return false;
        m_scope.emplace(*this);
        return true;
    }
    void close()
    {
        m_scope.reset();
        TestDatabase::close();
    }

private:
    std::optional<SessionScope> m_scope;
};
