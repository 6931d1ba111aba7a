#pragma once

#include <QString>

namespace components {
class clsPatientSearch;
}

namespace exam_pickers {

// The admission a reprint is for, as the patient-search component reads it by its number: its account,
// attending doctor, age, sex, room and accommodation ("OPD/HEMODIALYSIS" for an out-patient visit).
struct ListedAdmission
{
    QString AccountNumber;
    QString AttendingDoctorCode;
    QString Age;
    QString Sex;
    QString Room;
    QString Accommodation;
};
ListedAdmission listedAdmission(components::clsPatientSearch &search, const QString &idNum);

} // namespace exam_pickers
