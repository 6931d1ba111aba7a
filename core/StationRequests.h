#pragma once

#include <memory>

namespace components {
class clsRequest;
}

namespace core {

// The station's nursing-activity requests component; a screen opened where start-up made none (a tool,
// a test) makes its own into `own` once. Without the component it throws.
components::clsRequest &stationRequests(std::unique_ptr<components::clsRequest> &own);

} // namespace core
