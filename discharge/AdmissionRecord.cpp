/*
 * Steers each request to the in-patient admission or the out-patient visit of one shared
 * component, by the type text passed in. The component holds the loaded record, so a load must
 * come before the dates are read, and the same type must be given to both, or the other side's
 * record is read.
 */
#include "AdmissionRecord.h"

#include "ProcessState.h"
#include "SharedComponents.h"

namespace discharge {

namespace {

components::clsPatientSearch *patientSearch()
{
    // The shared components keep ownership; the pointer may be null, which each caller tests.
    return core::sharedComponents().PatientSearch.get();
}

} // namespace

bool isInpatient(const QString &inOut)
{
    // The comparison is case-sensitive after trimming: " O " is out-patient, while "o" and an
    // empty text count as in-patient.
    return inOut.trimmed() != u"O";
}

void loadAdmissionRecord(const QString &idNum, const QString &hospNum, const QString &inOut)
{
    components::clsPatientSearch *search = patientSearch();
    if (!search)
        return;
    QString id = idNum.trimmed();
    if (isInpatient(inOut)) {
        search->Admission().Load(id);
    } else {
        QString hosp = hospNum.trimmed();
        search->PatientClass().clsOutPatient().OpenOutPatient(id, hosp);
    }
}

void refreshAdmissionRecord(const QString &inOut)
{
    if (components::clsPatientSearch *search = patientSearch()) {
        if (isInpatient(inOut))
            search->Admission().Refresh();
        else
            search->PatientClass().clsOutPatient().Refresh();
    }
}

QDateTime admissionDate(const QString &inOut)
{
    components::clsPatientSearch *search = patientSearch();
    if (!search)
        return {};
    return isInpatient(inOut) ? search->Admission().AdmissionDate : search->PatientClass().clsOutPatient().AdmissionDate;
}

QDateTime billingDate(const QString &inOut)
{
    components::clsPatientSearch *search = patientSearch();
    if (!search)
        return {};
    return isInpatient(inOut) ? search->Admission().BillingDate : search->PatientClass().clsOutPatient().BillingDate;
}

} // namespace discharge
