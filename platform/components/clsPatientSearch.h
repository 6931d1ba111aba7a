#pragma once

#include "Component.h"
#include "clsAdmission.h"
#include "clsPatient.h"
#include "clsPatientClass.h"

namespace components {

// Quilvane.clsPatientSearch: finds patients, admissions and out-patient visits and holds the ones found
// last, which screens read until the next search.
class clsPatientSearch : public Component
{
    Q_OBJECT

public:
    clsPatientSearch();

    // Works on `connection` from now on; the server name is not needed on this workstation.
    bool InitConnection(db::Connection &connection, const QString &serverName);

    // The patient with this hospital number, into PatientMaster.
    bool ValidatePatient(const QString &hospNum);
    // A hospital number, or a name given as its parts: an exact hospital number is taken at once, anything
    // else is looked up in the pick list (all patients when all three are empty). True when a patient was
    // found or picked; the texts then hold the patient's hospital number, first and middle name.
    bool ValidatePatient(QString &lastNameOrHospNum, QString &firstName, QString &middleName);
    clsPatient &PatientMaster() { return m_patientMaster; }

    // The in-patient admission with this number, into Admission; on success the number takes the form
    // the database holds.
    bool ValidateAdmission(QString &idNum);
    clsAdmission &Admission() { return m_admission; }

    // Out-patient and emergency visits: PatientClass().clsOutPatient().OpenOutPatient(...).
    clsPatientClass &PatientClass() { return m_patientClass; }

    // The room with this identifier, into Room.
    bool ValidateRoom(const QString &room);
    const RoomInfo &Room() const { return m_room; }

private:
    clsPatient m_patientMaster;
    clsAdmission m_admission;
    clsPatientClass m_patientClass;
    RoomInfo m_room;
};

} // namespace components
