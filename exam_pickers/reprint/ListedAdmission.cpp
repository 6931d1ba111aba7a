/*
 * Reads the patient-search component into one flat record, taking a different path for out-patient
 * visits and admissions. The id alone decides which, and a number that is not found raises no
 * error here.
 */
#include "ListedAdmission.h"

#include "PatientContext.h"
#include "clsPatientSearch.h"

namespace exam_pickers {

ListedAdmission listedAdmission(components::clsPatientSearch &search, const QString &idNum)
{
    ListedAdmission a;
    QString id = idNum.trimmed();
    if (core::IsOutpatientId(id)) {
        QString anyPatient;
        components::clsOutPatient &visit = search.PatientClass().clsOutPatient();
        if (visit.OpenOutPatient(id, anyPatient)) {
            a.AccountNumber = visit.Account.AccountNumber;
            a.AttendingDoctorCode = visit.Doctor1.Code;
            a.Age = visit.Patient.Age;
            a.Sex = visit.Patient.Sex;
        }
        // Set even if the visit could not be opened; Room stays empty for an out-patient in either
        // case.
        a.Accommodation = QStringLiteral("OPD/HEMODIALYSIS");
        return a;
    }
    if (search.ValidateAdmission(id)) {
        const components::clsAdmission &admission = search.Admission();
        a.AccountNumber = admission.Account.AccountNumber;
        a.AttendingDoctorCode = admission.AttendingDoctor1.Code;
        a.Age = admission.Patient.Age;
        a.Sex = admission.Patient.Sex;
        a.Room = admission.Room.RoomID;
        a.Accommodation = admission.Room.Accomodation.Description;
    }
    // For an admission that fails validation each field is still empty.
    return a;
}

} // namespace exam_pickers
