#pragma once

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

} // namespace core
