#pragma once

#include "PatientRecords.h"

namespace components {

class Component;

// A patient master record of the patient-search component: the patient searched, or the patient of an
// admission or visit.
class clsPatient : public PatientData
{
public:
    explicit clsPatient(const Component &owner) : m_owner(owner) {}

    // Loads the patient with this hospital number; false (and the record emptied) when there is none.
    bool LoadPatient(const QString &hospNum);
    // Reads the loaded patient again; false when none is loaded or it is gone.
    bool Refresh();

    // The age is counted to this date; today's when it is not set.
    void setAgeDate(const QDate &date) { m_ageDate = date; }
    bool isLoaded() const { return !HospitalNumber.isEmpty(); }

private:
    const Component &m_owner;
    QDate m_ageDate;
};

} // namespace components
