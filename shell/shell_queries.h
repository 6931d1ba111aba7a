#pragma once

#include <QString>
#include <optional>

namespace db {
class Connection;
}

// The statements of the main window.
namespace shell {

// The number the next operating-room charge slip gets, trimmed; nothing when the counter has no row.
std::optional<QString> nextChargeSlip(db::Connection &c);

} // namespace shell
