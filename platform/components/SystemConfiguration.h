#pragma once

#include <QString>

namespace db {
class Connection;
}

// Values that must be the same on every workstation and must not live in the program: the access-code
// cipher's key and start value, and the code of the access-code form. They are rows of
// PASSWORD..tbSystemConfiguration.
namespace components::configuration {

inline const QString AccessCodeKey = QStringLiteral("AccessCodeKey");
inline const QString AccessCodeStart = QStringLiteral("AccessCodeStart");
inline const QString AccessCodeFormCode = QStringLiteral("AccessCodeFormCode");

// The value of `key`, or empty text when the row is missing. A database failure throws db::DbError.
QString value(db::Connection &connection, const QString &key);

} // namespace components::configuration
