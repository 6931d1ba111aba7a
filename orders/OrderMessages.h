#pragma once

#include "DbError.h"

#include <QString>
#include <exception>

namespace orders {

// The application's own title, over the boxes the order screens show without one of their own.
inline const QString ProgramTitle = QStringLiteral("Surgivant");

// The failure's own description: the database's message, or the run-time error's text.
inline QString errorDescription(const std::exception &e)
{
    if (const auto *dbError = dynamic_cast<const db::DbError *>(&e))
        return dbError->message();
    return QString::fromUtf8(e.what());
}

} // namespace orders
