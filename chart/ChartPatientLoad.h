#pragma once

#include "DepartmentGating.h"
#include "PatientContext.h"

#include <QString>

namespace components {
class clsPatientSearch;
}

namespace chart {

// The chart's header as text, the way the screens opened from the chart read it. A new header holds
// what the chart shows before any patient is loaded.
struct ChartHeader
{
    QString txtPatient = QStringLiteral(" ");
    QString txtSex = QStringLiteral(" ");
    QString txtStatus = QStringLiteral(" ");
    QString txtDob;
    QString txtAge;
    QString txtRoom = QStringLiteral(" ");
    QString txtDateAdmitted = QStringLiteral(" ");
    QString txtDateDischarged = QStringLiteral(" ");
    QString txtDiagnosis = QStringLiteral(" ");
    QString txtDoctor1 = QStringLiteral(" ");
    QString txtDoctor2 = QStringLiteral(" ");
    QString txtDoctor3 = QStringLiteral(" ");
    QString txtAdiet;
    QString txtBloodType;
    QString txtHt;
    QString txtWt = QStringLiteral(" ");
    QString txtAdmType = QStringLiteral(" ");
    QString txtPxAccount = QStringLiteral(" ");
    // The PHIC banner lblPhilhealth(1).
    QString phicBanner = QStringLiteral(" ");
    // The admission fields of the profile page.
    QString txtADMDiagnosis;
    QString txtChiefComplaints;
    QString txtImpression;
    QString txtMannerOfAdmission;
};

struct ChartPatient
{
    // False when the admission or registration is not on file; nothing else is then filled.
    bool found = false;
    bool outpatient = false;
    // An out-patient record still open (its status a blank): the discharge button enters its result.
    bool openVisit = false;
    ChartHeader header;
    // The current patient as the load leaves it.
    core::PatientContext patient;
    DepartmentGate gate;
};

// Reads the admission (or the out-patient or emergency registration, by the number) with the hospital
// number through the patient-search component and the chart's look-ups, starting from a new header and
// from `current` for the current patient's fields it does not set. Changes no database row and no
// widget. Throws db::DbError when a read fails.
ChartPatient readChartPatient(components::clsPatientSearch &search, const QString &idNum, const QString &hospNum,
                              const core::PatientContext &current);

} // namespace chart
