#pragma once

#include <QString>
#include <memory>

// The first gate of every writing action: whether billing has closed the account of the admission or
// visit that the patient-search component holds.
namespace components {
class clsPatientSearch;
}

namespace core {

// Re-reads the component's admission (the current patient's InOut "I") or out-patient visit (any
// other) and, when billing has closed its account, says so ("The patient's account has already been
// closed. ...", exclamation icon, "Notification") and gives true. A failure of the component (none
// created, a record that cannot be read) throws to the calling action.
bool IsAccountClosed();
// The same for the record the component holds now: its visit when `outpatient`, else its admission.
bool IsAccountClosed(components::clsPatientSearch &search, bool outpatient);

// The station's patient-search component; a screen opened where start-up made none (a tool, a test)
// makes its own into `own` once.
components::clsPatientSearch &stationPatientSearch(std::unique_ptr<components::clsPatientSearch> &own);
// Makes a screen's own admission (or visit, when `outpatient`) the component's record, whatever patient
// the list or another screen left in it. A failure of the component throws.
void OpenChartRecord(components::clsPatientSearch &search, const QString &idNum, const QString &hospNum, bool outpatient);

} // namespace core
