#pragma once

#include "DbError.h"

// Runs `action` and gives the db::DbError it throws; one coded "none" when it throws none, so that the
// comparison that follows fails.
template<class F>
db::DbError errorOf(F action)
{
    try {
        action();
    } catch (const db::DbError &e) {
        return e;
    }
    return db::DbError(QStringLiteral("no error was thrown"), QStringLiteral("none"));
}
