#pragma once

#include "PatientContext.h"

namespace components {
class clsPatientSearch;
}

namespace core {

enum class PatientKind { InPatient, OutPatient };

// A patient list's choice of a row: the patient-search component opens the admission (in-patient) or
// the visit of `patient.HospNum` and `patient.IdNum` and keeps it; `patient` gets the name and address,
// sex, type, room, dates, doctor and account (the holder "PERSONAL" for the patient's own account,
// which an empty account number counts as), and the two numbers as the database holds them. False when
// the admission or visit cannot be opened: then only the name, address and sex may have been written.
// Throws db::DbError when the database fails.
bool FillChosenPatient(components::clsPatientSearch &search, PatientKind kind, PatientContext &patient);

// The shared patient-search component; throws std::runtime_error before start-up has created it.
components::clsPatientSearch &PatientSearchComponent();

} // namespace core
