#pragma once

#include <QString>
#include <memory>

class QWidget;

namespace components {
class clsPatientSearch;
}

namespace ward_requests {

struct WardRequestContext;

// The refusals a ward request meets again when it is saved, for the screen's own admission: a closed
// account, the department ("PH" pharmacy, "CS" central supply) having cleared the patient, and, while
// the hospital refuses requests after it, a final or processed discharge notice. Each says why; true
// when the save must stop. A database failure throws to the save.
bool IsWardRequestRefused(QWidget *parent, const WardRequestContext &context, const QString &revenue,
                          std::unique_ptr<components::clsPatientSearch> &ownSearch);

} // namespace ward_requests
