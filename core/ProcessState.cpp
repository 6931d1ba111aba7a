/*
 * Holds the process-wide objects in one static structure and hands out references to its members.
 * The structure is built at first use, and resetProcessState assigns fresh values into the same
 * members, so references to the session or the registry stay valid across a reset.
 */
#include "ProcessState.h"

#include "ChargeLookups.h"
#include "Component.h"
#include "ReportEngine.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "SharedComponents.h"

#include <stdexcept>

namespace core {

namespace {

struct ProcessState
{
    // Members are destroyed in reverse order, so at process exit the components go before the
    // session, as in the reset.
    Session session;
    ScreenRegistry screens;
    components::SharedComponents components;
    QString staffSearchKey;
};

ProcessState &state()
{
    static ProcessState theState;
    return theState;
}

} // namespace

Session &session()
{
    return state().session;
}

ScreenRegistry &screens()
{
    return state().screens;
}

components::SharedComponents &sharedComponents()
{
    return state().components;
}

components::clsCodeSearch &codeSearch()
{
    const auto &search = state().components.CodeSearch;
    // A null component becomes an exception here, so callers receive a usable reference; they
    // should fetch it anew after a reset.
    if (!search)
        throw std::runtime_error("The code-search component is not started.");
    return *search;
}

components::clsDrugItem &drugCatalog()
{
    const auto &catalog = state().components.DrugCatalog;
    if (!catalog)
        throw std::runtime_error("The drug component is not started.");
    return catalog->Drug();
}

QString &staffSearchKey()
{
    return state().staffSearchKey;
}

void resetProcessState()
{
    // The components go first: the login component among them still owns the connection.
    state().components = components::SharedComponents();
    state().session = Session();
    state().screens = ScreenRegistry();
    state().staffSearchKey.clear();
    SetNextChargeSlipDisplay({});
    components::setSignedInConnection(nullptr);
    reports::resetEngine();
}

} // namespace core
