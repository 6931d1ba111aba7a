/*
 * Loads an admission together with its doctors' names and its patient, and discharges admissions.
 * Load fills the record in steps that depend on each other, and Refresh repeats it for the number
 * already held.
 */
#include "clsAdmission.h"

#include "Component.h"
#include "patientsearch_queries.h"

#include <stdexcept>

namespace components {

bool clsAdmission::Load(const QString &idNum)
{
    db::Connection &c = m_owner.connection();
    const std::optional<AdmissionData> found = admissionRecord(c, idNum.trimmed());
    // Assigns just the AdmissionData part, leaving Patient and m_owner in place. Refresh passes
    // IDNumber itself as idNum, so idNum must not be read after this line, which overwrites it.
    static_cast<AdmissionData &>(*this) = found.value_or(AdmissionData());
    if (!found) {
        Patient.LoadPatient(QString());
        return false;
    }
    const QHash<QString, DoctorRef> doctors =
        doctorRefs(c, {AdmittingDoctor.Code, AttendingDoctor1.Code, AttendingDoctor2.Code});
    // The names are looked up by trimmed, upper-cased code; a code without a match gets an empty
    // name.
    for (DoctorRef *d : {&AdmittingDoctor, &AttendingDoctor1, &AttendingDoctor2})
        d->CompleteName = doctors.value(d->Code.trimmed().toUpper()).CompleteName;
    // The age date must be set before the patient is loaded, because Age is copied from the
    // result.
    Patient.setAgeDate(AdmissionDate.date());
    Patient.LoadPatient(HospitalNumber);
    Age = Patient.Age;
    return true;
}

bool clsAdmission::Refresh()
{
    return isLoaded() && Load(IDNumber);
}

bool clsAdmission::DischargePatient(const QString &idNum, QString &dischargeDate, QString &resultCode,
                                    QString &dispositionCode, const QString &employeeCode, const QString &room,
                                    QString &attendingDoctorCode)
{
    const QDateTime when = QDateTime::fromString(dischargeDate.trimmed(), QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    if (!when.isValid())
        throw std::invalid_argument("The discharge date is not a date and time (mm/dd/yyyy hh:mm:ss AM/PM).");
    const bool discharged = dischargeAdmission(m_owner.connection(), idNum.trimmed(), when, resultCode.trimmed(),
                                               dispositionCode.trimmed(), employeeCode.trimmed(), room.trimmed(),
                                               attendingDoctorCode.trimmed())
                            > 0;
    // Another admission may be the one held here; it is read again only when it is the one just
    // discharged.
    if (discharged && IDNumber.compare(idNum.trimmed(), Qt::CaseInsensitive) == 0)
        Refresh();
    return discharged;
}

} // namespace components
