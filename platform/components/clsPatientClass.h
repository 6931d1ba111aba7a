#pragma once

#include "clsOutPatient.h"

namespace components {

// The patient classes of the patient-search component beside the in-patient admission.
class clsPatientClass
{
public:
    explicit clsPatientClass(const Component &owner) : m_outPatient(owner) {}

    components::clsOutPatient &clsOutPatient() { return m_outPatient; }

private:
    components::clsOutPatient m_outPatient;
};

} // namespace components
