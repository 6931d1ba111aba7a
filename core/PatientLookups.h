#pragma once

#include <QString>

namespace db {
class Connection;
}

// The shared look-ups that answer one question each about a patient, an admission or a doctor, on the
// session's connection. Each says what it does when the database fails:
//   throws      - the db::DbError goes to the caller, whose action reports it;
//   quiet       - the error is swallowed and the default (false or empty) given;
//   error box   - the common error box is shown and the default given.
namespace core {

// The chart's caption: the base text the chart sets when it opens, and the text shown with the
// patient's notes after it.
struct ChartCaption
{
    QString base;
    QString text;
};

// The admission's package name (patient type "I": in-patient, any other: out-patient), both trimmed;
// empty without a package or row. Throws.
QString GetPatientPackage(const QString &idNum, const QString &patientType);
// True when the in-patient admission (trimmed) has a package. Quiet.
bool HasPatientPackage(const QString &idNum);
// True when the admission (trimmed) is flagged as on the patient's own medicine. Throws.
bool IsOnPatientsMedicine(const QString &idNum);
// True when the hospital database counts the patient of the admission (trimmed) a senior citizen. Throws.
bool IsPatientSeniorCitizen(const QString &idNum);
// The precautions of the admission or visit (trimmed); empty when none. A failure shows its own box
// ("Please notify the EDP department.", title "Warning") and gives empty.
QString GetPrecautions(const QString &idNum);
// The hospital number of the admission or visit while it is not discharged (nor a revoked visit), else
// empty. Throws.
QString GetActiveHospNum(const QString &idNum);
// The patient's former hospital number (trimmed argument); empty when none. Error box.
QString FindOldHospNum(const QString &hospNum);
// True when the in-patient admission is discharged; false for any out-patient number. Error box.
bool IsPatientDischarged(const QString &idNum);
// True for a live emergency visit. Quiet.
bool IsERPatient(const QString &idNum);
// True only when the visit's OPD status is exactly one blank. Throws.
bool IsOPDStatusOpen(const QString &idNum);
// True while the emergency visit has an open admitting-communication row. Error box.
bool HasPendingERAdmission(const QString &hospNum, const QString &opdIdNum);
// "(DR. last, first-complaint)" and CR LF from the admission's first consultation; empty without one.
// Throws.
QString GetConsultationComplaint(const QString &idNum);
// The complaint of the code; empty, without asking, for a blank code. Error box.
QString GetChiefComplaint(const QString &chiefComplaintId);
// "last, first middle" of the doctor (trimmed code); a part that is not recorded is left out. Empty
// when there is no such doctor. Throws.
QString GetDoctorName(const QString &doctorId);
// True when the user is that doctor. Error box.
bool IsDoctorUser(const QString &userId, const QString &doctorId);
// True when a signature image is on file under the key. Error box.
bool HasDoctorSignature(const QString &idKey);
// The same on a given connection, for a check inside a caller's transaction. Throw.
bool isDoctorUser(db::Connection &c, const QString &userId, const QString &doctorId);
bool hasDoctorSignature(db::Connection &c, const QString &idKey);

// Sets the current patient's transplant and dialysis codes and names from the admission, and rebuilds
// the caption from its base with the executive-package, VIP, senior-citizen and package notes. Without
// a row of the admission nothing changes. Throws.
void LoadPatientSpecialStatus(const QString &idNum, ChartCaption &caption);
// The name of a transplant code ("0" "Non_Transplant", "1" "Transplant") and of a dialysis code ("0"
// "None", "1" "Pre-Dialysis", "2" "Post-Dialysis"), both trimmed; any other code keeps `current`.
QString transplantName(const QString &code, const QString &current);
QString dialysisName(const QString &code, const QString &current);
// Sets the current patient's PatientClassLabel ("PAY PATIENT", "SERVICE PATIENT" or empty) from the
// visit of the current HospNum or from the admission. Error box.
void LoadPayServiceType(const QString &idNum);
// "PAY PATIENT" or "SERVICE PATIENT" for the admission or visit, empty when it is neither. Throws.
QString PayServiceLabel(const QString &idNum, const QString &hospNum);

} // namespace core
