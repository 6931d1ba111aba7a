#pragma once

#include "PatientRecords.h"
#include "clsPatient.h"

namespace components {

// The in-patient admission that the patient-search component holds, with its patient.
class clsAdmission : public AdmissionData
{
public:
    explicit clsAdmission(const Component &owner) : Patient(owner), m_owner(owner) {}

    clsPatient Patient;

    // Loads an admission; false (and the record emptied) when there is none.
    bool Load(const QString &idNum);
    // Reads the admission again; false when none is loaded or it is gone.
    bool Refresh();
    bool isLoaded() const { return !IDNumber.isEmpty(); }

    // Discharges the admission `idNum` while it is still open: the discharge date and time as
    // "mm/dd/yyyy hh:mm:ss AM/PM", the result and disposition codes, the user who discharges, the room and
    // the attending doctor. True when it was discharged. Throws std::invalid_argument for a date that
    // cannot be read, db::DbError when the database fails.
    bool DischargePatient(const QString &idNum, QString &dischargeDate, QString &resultCode, QString &dispositionCode,
                          const QString &employeeCode, const QString &room, QString &attendingDoctorCode);

private:
    const Component &m_owner;
};

} // namespace components
