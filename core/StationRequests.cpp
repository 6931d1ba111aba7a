/*
 * Hands out the shared requests component when there is one; otherwise it fills `own` on the first
 * call and returns that same object on later ones.
 */
#include "StationRequests.h"

#include "ComponentFactory.h"
#include "ProcessState.h"
#include "SharedComponents.h"

#include <stdexcept>

namespace core {

components::clsRequest &stationRequests(std::unique_ptr<components::clsRequest> &own)
{
    if (components::clsRequest *shared = sharedComponents().NurseRequests.get())
        return *shared;
    if (!own) {
        // A failed creation leaves `own` empty, so the next call tries again.
        own = components::CreateComponentAs<components::clsRequest>(QStringLiteral("Pashtaro.clsRequest"));
        if (!own)
            throw std::runtime_error("The nursing-activity component is not installed.");
    }
    return *own;
}

} // namespace core
