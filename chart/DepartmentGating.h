#pragma once

#include "ChartContents.h"

#include <QString>

namespace components {
struct AdmissionData;
}

namespace chart {

// What the admission's cash-basis state leaves usable on the chart: the order lists (with their search
// buttons), the pharmacy and central-supply buttons, and the clinical assessment that stands in for
// what is not allowed.
struct DepartmentGate
{
    core::OrderListGate orders;
    bool pharmacy = true;
    bool centralSupply = true;
    bool clinicalAssessment = false;
};

// The facts the gate is decided on.
struct GatingFacts
{
    // HospitalInfo.IsAllowClinicalAssessmentWithoutValidation: the gate is off.
    bool assessWithoutValidation = false;
    bool outpatient = false;
    // The in-patient admission's clearance flags (ignored for an out-patient).
    const components::AdmissionData *admission = nullptr;
    // GetOPDRateType of the admission number; "A" is a self-paying registration.
    QString rateType;
    // The setting ORAllowRequestPersonalPx.
    bool allowPersonal = false;
};

// An in-patient department whose flag is off takes no orders from the chart and opens the clinical
// assessment instead; a self-paying out-patient orders only where the setting allows it.
DepartmentGate decideDepartmentGate(const GatingFacts &facts);

} // namespace chart
