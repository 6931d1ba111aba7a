#pragma once

#include "DbError.h"

#include <QString>
#include <exception>

namespace ward_requests {

// What the user reads of a failure: a database error's own message, else the run-time error's text.
inline QString errorDescription(const std::exception &error)
{
    if (const auto *dbError = dynamic_cast<const db::DbError *>(&error))
        return dbError->message();
    return QString::fromUtf8(error.what());
}

} // namespace ward_requests
