#pragma once

namespace controls {
class FlexGrid;
}
namespace db {
class ResultSet;
}

namespace core {

// Heads a cleared grid for the station's users (code, name, position) and fills it with the users
// found; true when there was any.
bool fillUserGrid(controls::FlexGrid &grid, db::ResultSet &users);

} // namespace core
