#pragma once

#include <QString>
#include <optional>

namespace db {
class Connection;
}

namespace results {

struct RadiologyMember;

// The stored interpretation (RTF or plain; Null as empty) of the request's first result in the
// member's table; none when the request has no result there.
std::optional<QString> interpretationOf(db::Connection &connection, const RadiologyMember &member,
                                        const QString &requestNumber);

} // namespace results
