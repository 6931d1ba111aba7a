#pragma once

#include <QString>
#include <optional>

namespace db {
class Connection;
}

// The procedure tag (SectionID "PRC") of the operating room's other-revenue items.
namespace charges {

// The item's SectionID as it stands (a Null as empty); nothing when the OR item does not exist.
std::optional<QString> orItemSection(db::Connection &c, const QString &code);
// Sets the item's SectionID; the number of rows changed.
int setORItemSection(db::Connection &c, const QString &code, const QString &section);

} // namespace charges
