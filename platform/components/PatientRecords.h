#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// The records the patient-search component fills. A date that is not recorded is null, which the
// callers read as 0.
namespace components {

struct CodeDescription
{
    QString Code;
    QString Description;
};

struct DoctorRef
{
    QString Code;
    // Last name, ", ", first name, " ", middle name.
    QString CompleteName;
};

struct AddressInfo
{
    QString HouseStreet;
    QString Barangay;
    QString Town;
    QString Province;
    // The parts above that are not empty, joined by ", ".
    QString CompleteAddress;
};

struct AccountInfo
{
    QString AccountNumber;
    // The company carrying the account; empty for the patient's own account.
    QString Company;
};

struct SpouseInfo
{
    QString SpouseName;
};

struct FatherInfo
{
    QString FatherName;
};

struct MotherInfo
{
    QString MotherName;
};

struct RoomInfo
{
    QString RoomID;
    QString RoomClassID;
    double RoomRate = 0;
    CodeDescription Station;
    CodeDescription Accomodation;
};

struct PatientData
{
    QString HospitalNumber;
    QString Lastname;
    QString FirstName;
    QString MiddleName;
    QString Sex;
    QDate BirthDate;
    QString BirthPlace;
    // Whole years, on the date the record is read for (the admission, the visit, or today).
    QString Age;
    QString BloodType;
    CodeDescription CivilStatus;
    CodeDescription Nationality;
    CodeDescription Religion;
    AddressInfo Address;
    SpouseInfo Spouse;
    FatherInfo Father;
    MotherInfo Mother;
    AccountInfo Account;
};

struct AdmissionHistory
{
    QString ChiefComplaint;
    QString AdmittingDiagnosis;
    QString AdmittingImpression;
    QString FinalDiagnosis;
    QString Procedures;
    QString Precautions;
    double Height = 0;
    double Weight = 0;
};

// One of billing's per-department charge flags as the admission's row holds it. Off puts that
// department's charges on cash basis; a Null flag is read by each screen as its own rule says.
enum class ChargeFlag { On, Off, Null };

// Only an On flag lets the department's charges go on the account.
inline bool isOn(ChargeFlag flag) { return flag == ChargeFlag::On; }
// Every flag but Off lets them.
inline bool isNotOff(ChargeFlag flag) { return flag != ChargeFlag::Off; }

struct AdmissionData
{
    QString IDNumber;
    QString HospitalNumber;
    QDateTime AdmissionDate;
    QDateTime DischargeDate;
    QDateTime BillingDate;
    QString Age;
    AdmissionHistory History;
    RoomInfo Room;
    AccountInfo Account;
    CodeDescription HowAdmitted;
    DoctorRef AdmittingDoctor;
    DoctorRef AttendingDoctor1;
    DoctorRef AttendingDoctor2;
    // Billing's charge flags; without billing's row every one is On.
    ChargeFlag OkeyLab = ChargeFlag::On;
    ChargeFlag OkeyXray = ChargeFlag::On;
    ChargeFlag OkeyUltra = ChargeFlag::On;
    ChargeFlag OkeyPH = ChargeFlag::On;
    ChargeFlag OkeyCS = ChargeFlag::On;
    ChargeFlag OkeyCT = ChargeFlag::On;
    ChargeFlag OkeyPT = ChargeFlag::On;
    ChargeFlag OkeyHS = ChargeFlag::On;
    ChargeFlag OkeyRTS = ChargeFlag::On;
    ChargeFlag OkeyNU = ChargeFlag::On;
    ChargeFlag OkeyAU = ChargeFlag::On;
    ChargeFlag OkeyOR = ChargeFlag::On;
    ChargeFlag OkeyMammo = ChargeFlag::On;
};

struct OutPatientHistory
{
    QString ChiefComplaint;
    QString Findings;
    QString Medications;
    QString Precautions;
    CodeDescription HowAdmitted;
    double Height = 0;
    double Weight = 0;
    CodeDescription Diagnosis1;
    CodeDescription Diagnosis2;
    CodeDescription Diagnosis3;
    CodeDescription Diagnosis4;
    CodeDescription Diagnosis5;
};

struct OutPatientData
{
    QString IDNumber;
    QString HospitalNumber;
    QDateTime AdmissionDate;
    QDateTime DischargeDate;
    QDateTime BillingDate;
    // "O" old, "N" new patient of the clinic.
    QString OPDType;
    // One blank while the visit is open.
    QString OPDStatus;
    QString RecordStatus;
    QString ERNum;
    QString PatientType;
    AccountInfo Account;
    OutPatientHistory OPDHistory;
    DoctorRef Doctor1;
    DoctorRef Doctor2;
    DoctorRef Doctor3;
    DoctorRef Doctor4;
    DoctorRef Doctor5;
    CodeDescription Service1;
    CodeDescription Service2;
    CodeDescription Service3;
    CodeDescription Service4;
    CodeDescription Service5;
};

// Whole years from `birth` to `on`; empty when the birth date is not recorded.
QString ageInYears(const QDate &birth, const QDate &on);

} // namespace components
