#pragma once

#include <QString>

namespace components {
struct SharedComponents;
class clsCodeSearch;
class clsDrugItem;
}

// Everything the running station keeps for the whole process lives in one place, core/ProcessState.cpp:
// the session, the screen registry, the in-house components that start-up creates and the staff
// picker's remembered search. The platform's own shared pieces (the report engine's current report and
// context, the connection the login component publishes) are put back by the same reset.
namespace core {

// The in-house components the main window creates at start-up; empty before start-up and after shut-down.
components::SharedComponents &sharedComponents();

// The code-search component of sharedComponents(); a screen that needs it and finds none fails.
components::clsCodeSearch &codeSearch();
// The drug catalogue's item of sharedComponents(), likewise.
components::clsDrugItem &drugCatalog();

// The staff picker's search text, kept from one opening of the picker to the next.
QString &staffSearchKey();

// Puts all of it back to its start. Every test's init() runs it.
void resetProcessState();

} // namespace core
