/*
 * Turns an admission's facts into the set of chart controls left usable. decideDepartmentGate
 * takes the first case that fits: validation waived, then out-patient, then in-patient by
 * department flag.
 */
#include "DepartmentGating.h"

#include "PatientRecords.h"

#include <algorithm>
#include <iterator>

namespace chart {

DepartmentGate decideDepartmentGate(const GatingFacts &facts)
{
    DepartmentGate gate;
    if (facts.assessWithoutValidation) {
        gate.clinicalAssessment = true;
        return gate;
    }
    // Only rate type "A" depends on the setting: "A" without allowPersonal is refused, while
    // another type passes either way.
    const bool personalAllowed = facts.rateType != u"A" || facts.allowPersonal;
    if (facts.outpatient) {
        gate.orders = {personalAllowed, personalAllowed, personalAllowed, personalAllowed};
        gate.pharmacy = gate.centralSupply = personalAllowed;
        gate.clinicalAssessment = !personalAllowed;
        return gate;
    }
    const components::AdmissionData flags = facts.admission ? *facts.admission : components::AdmissionData();
    // A Null flag leaves its control enabled; the order's own checks tell its cash basis.
    using components::isNotOff;
    gate.orders.laboratory = isNotOff(flags.OkeyLab);
    gate.orders.xray = isNotOff(flags.OkeyXray);
    gate.orders.ultrasound = isNotOff(flags.OkeyUltra);
    gate.orders.others = personalAllowed;
    gate.pharmacy = isNotOff(flags.OkeyPH);
    gate.centralSupply = isNotOff(flags.OkeyCS);
    const components::ChargeFlag departments[] = {flags.OkeyLab, flags.OkeyXray, flags.OkeyUltra, flags.OkeyPH,
                                                   flags.OkeyCS,  flags.OkeyCT,   flags.OkeyPT,    flags.OkeyHS,
                                                   flags.OkeyRTS, flags.OkeyNU};
    // OkeyCT, OkeyPT, OkeyHS, OkeyRTS and OkeyNU switch no control here, yet one of them off is
    // enough to open the assessment.
    gate.clinicalAssessment = !std::all_of(std::begin(departments), std::end(departments), isNotOff);
    return gate;
}

} // namespace chart
