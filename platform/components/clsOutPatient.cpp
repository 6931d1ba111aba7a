/*
 * Fills a visit record in three steps: the visit row, the names behind its codes, then the patient
 * it belongs to. OpenOutPatient and Refresh both go through load, which replaces the held data, so
 * a failed open also drops the visit held before.
 */
#include "clsOutPatient.h"

#include "Component.h"
#include "patientsearch_queries.h"

namespace components {

bool clsOutPatient::load(const QString &idNum, const QString &hospNum)
{
    db::Connection &c = m_owner.connection();
    // Both arguments must be used up before the assignment below: Refresh passes this record's own
    // fields by reference, and that assignment overwrites them.
    const std::optional<OutPatientData> found = outPatientRecord(c, idNum.trimmed(), hospNum.trimmed());
    // Assigns the OutPatientData base alone, so Patient and m_owner stay as they are.
    static_cast<OutPatientData &>(*this) = found.value_or(OutPatientData());
    if (!found) {
        Patient.LoadPatient(QString());
        return false;
    }
    DoctorRef *doctors[] = {&Doctor1, &Doctor2, &Doctor3, &Doctor4, &Doctor5};
    CodeDescription *services[] = {&Service1, &Service2, &Service3, &Service4, &Service5};
    CodeDescription *diagnoses[] = {&OPDHistory.Diagnosis1, &OPDHistory.Diagnosis2, &OPDHistory.Diagnosis3,
                                    &OPDHistory.Diagnosis4, &OPDHistory.Diagnosis5};
    QStringList doctorIds, serviceIds, codes;
    for (int i = 0; i < 5; ++i) {
        doctorIds.append(doctors[i]->Code);
        serviceIds.append(services[i]->Code);
        codes.append(diagnoses[i]->Code);
    }
    // The codes are gathered first so that each kind of name takes one call for all five slots.
    const QHash<QString, DoctorRef> doctorNames = doctorRefs(c, doctorIds);
    const QHash<QString, QString> serviceNamesById = serviceNames(c, serviceIds);
    const QHash<QString, QString> diagnosisNames = icdDescriptions(c, codes);
    for (int i = 0; i < 5; ++i) {
        // The names are looked up by trimmed upper-case code, so " d12 " is sought as "D12"; a
        // code without an entry gets an empty name.
        doctors[i]->CompleteName = doctorNames.value(doctors[i]->Code.trimmed().toUpper()).CompleteName;
        services[i]->Description = serviceNamesById.value(services[i]->Code.trimmed().toUpper());
        diagnoses[i]->Description = diagnosisNames.value(diagnoses[i]->Code.trimmed().toUpper());
    }
    // Must come before LoadPatient, which works out the age from this date: the patient then shows
    // the age at the visit.
    Patient.setAgeDate(AdmissionDate.date());
    Patient.LoadPatient(HospitalNumber);
    return true;
}

bool clsOutPatient::OpenOutPatient(QString &idNum, QString &hospNum)
{
    if (!load(idNum, hospNum))
        return false;
    idNum = IDNumber;
    hospNum = HospitalNumber;
    return true;
}

bool clsOutPatient::Refresh()
{
    return isLoaded() && load(IDNumber, HospitalNumber);
}

} // namespace components
