#pragma once

#include <memory>

namespace components {
class clsLabViewer;
}

namespace results {

// A new laboratory result viewer from the signed-in user's class library; throws when nobody is signed in.
std::unique_ptr<components::clsLabViewer> newLabViewer();

} // namespace results
