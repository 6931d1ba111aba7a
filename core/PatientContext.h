#pragma once

#include <QString>

namespace core {

// The current patient of the whole station: the patient list fills it when a row is clicked, the chart
// refines it, the look-ups set their fields. Text fields start empty and the row numbers at 0. Each writer
// sets or clears only the fields it names.
struct PatientContext
{
    QString HospNum;
    // A number ending in "B" is an out-patient or emergency registration (IsOutpatientId).
    QString IdNum;
    // "I" in-patient, "O" out-patient or emergency patient.
    QString InOut;
    // Last name, ", ", first name, " ", middle name, each trimmed.
    QString PatientName;
    QString Sex;
    QString PatientAddress;
    QString ChartAddress;
    QString RoomClassID;
    QString RoomID;
    QString RoomRate;
    QString AdmissionDate;
    // Empty while the patient is not discharged.
    QString DischargeDate;
    QString AccountNumber;
    // The account's company, or "PERSONAL" for the patient's own account.
    QString AccountHolder;
    QString RoomStation;
    QString AttendingDoctor;
    QString AttendingDoctorCode;
    QString SecondDoctorCode;
    QString AdmittingDoctorCode;
    QString Membership;
    QString ADMType;
    QString PhicStatus;
    // "PAY PATIENT", "SERVICE PATIENT" or empty.
    QString PatientClassLabel;
    QString TransplantID;
    QString DialysisID;
    QString TransplantText;
    QString DialysisText;
    // The list's grid row of the selected patient, and the row last entered or clicked.
    qint16 PatientListRow = 0;
    qint16 PatientListRow2 = 0;
};

// True for an out-patient or emergency registration number: its last character is "B" or "b".
bool IsOutpatientId(const QString &idNum);

} // namespace core
