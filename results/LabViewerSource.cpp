/*
 * Checks for a signed-in user before reaching into that user's class library, so a null user
 * becomes an exception callers can show.
 */
#include "LabViewerSource.h"

#include "ProcessState.h"
#include "SharedComponents.h"
#include "clsCurrentuser.h"
#include "clsLabViewer.h"

#include <stdexcept>

namespace results {

std::unique_ptr<components::clsLabViewer> newLabViewer()
{
    const auto &user = core::sharedComponents().CurrentUser;
    if (!user)
        throw std::runtime_error("Nobody is signed in.");
    return user->KORVEXCLASSES().clslabViewer();
}

} // namespace results
