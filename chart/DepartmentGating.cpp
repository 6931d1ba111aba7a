#include "DepartmentGating.h"

#include "PatientRecords.h"

namespace chart {

DepartmentGate decideDepartmentGate(const GatingFacts &facts)
{
    DepartmentGate gate;
    if (facts.assessWithoutValidation) {
        gate.clinicalAssessment = true;
        return gate;
    }
    const bool personalAllowed = facts.rateType != u"A" || facts.allowPersonal;
    if (facts.outpatient) {
        gate.orders = {personalAllowed, personalAllowed, personalAllowed, personalAllowed};
        gate.pharmacy = gate.centralSupply = personalAllowed;
        gate.clinicalAssessment = !personalAllowed;
        return gate;
    }
    const components::AdmissionData flags = facts.admission ? *facts.admission : components::AdmissionData();
    gate.orders.laboratory = flags.OkeyLab;
    gate.orders.xray = flags.OkeyXray;
    gate.orders.ultrasound = flags.OkeyUltra;
    gate.orders.others = personalAllowed;
    gate.pharmacy = flags.OkeyPH;
    gate.centralSupply = flags.OkeyCS;
    gate.clinicalAssessment = !(flags.OkeyLab && flags.OkeyXray && flags.OkeyUltra && flags.OkeyPH && flags.OkeyCS
                                && flags.OkeyCT && flags.OkeyPT && flags.OkeyHS && flags.OkeyRTS && flags.OkeyNU);
    return gate;
}

} // namespace chart
