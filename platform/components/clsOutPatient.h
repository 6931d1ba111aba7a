#pragma once

#include "PatientRecords.h"
#include "clsPatient.h"

namespace components {

// The out-patient or emergency visit that the patient-search component holds, with its patient.
class clsOutPatient : public OutPatientData
{
public:
    explicit clsOutPatient(const Component &owner) : Patient(owner), m_owner(owner) {}

    clsPatient Patient;

    // Opens the visit `idNum` of the patient `hospNum` (of any patient when that is empty); on success
    // both take the numbers as the database holds them. False (and the record emptied) when there is none.
    bool OpenOutPatient(QString &idNum, QString &hospNum);
    // Reads the visit again; false when none is open or it is gone.
    bool Refresh();
    bool isLoaded() const { return !IDNumber.isEmpty(); }

private:
    bool load(const QString &idNum, const QString &hospNum);

    const Component &m_owner;
};

} // namespace components
