#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

namespace db {
class Connection;
}

// The statements behind the account, clearance and insurer rules, one function each. Values are passed
// as given; the rules trim them where they should. A value of the first row comes back as read (Null
// kept); nothing means there was no row.
namespace core {

// ClearDate of the department's clearance of the admission (STATION..sp_Nurse_Check_ClearedDepartment).
std::optional<QVariant> departmentClearDate(db::Connection &c, const QString &idNum, const QString &departmentCode);
// True when a final discharge order stands for the admission (status "F" or "P").
bool hasFinalDischargeNotice(db::Connection &c, const QString &idNum);
// OkeyOR of the admission: billing's operating-room charge flag.
std::optional<QVariant> operatingRoomChargeFlag(db::Connection &c, const QString &idNum);
// RateType of the visit (PATIENT_DATA..sp_Get_OPD_Classification).
std::optional<QVariant> opdRateType(db::Connection &c, const QString &idNum);
// Class of the admission's account (RADIOLOGY..Radiology_CheckIfHMO).
std::optional<QVariant> hmoClass(db::Connection &c, const QString &idNum);
// IsReceivableUpdate of the account (PATIENT_DATA..sp_Check_Patient_For_ReceivableUpdate).
std::optional<QVariant> receivableUpdateFlag(db::Connection &c, const QString &idNum);
// AccountNum of the visit's first row.
std::optional<QVariant> visitAccountNum(db::Connection &c, const QString &idNum);
// True when the national insurer counts the patient of the admission a valid member.
bool isValidInsurerMember(db::Connection &c, const QString &idNum);
// isInternational of the admission's patient (STATION..CheckIfInternational).
std::optional<QVariant> internationalFlag(db::Connection &c, const QString &idNum);
// isSpecial of the admission or visit (STATION..sp_Nurse_Get_PatientType).
std::optional<QVariant> specialPatientCode(db::Connection &c, const QString &idNum, const QString &patientType);
// HMORate of the item in the price class (STATION..Nurse_GetHMORateByClass).
std::optional<QVariant> hmoRateByClass(db::Connection &c, const QString &departmentCode, const QString &itemCode,
                                       const QString &rateClass);
// AdmDate of the visit (a number ending in "B") or admission.
std::optional<QDateTime> admissionDate(db::Connection &c, const QString &idNum);

// The admission's hospital number, one of its two account numbers and that account's company name,
// each Null read as empty.
struct AccountHolderRow
{
    QString hospNum;
    QString accountNum;
    QString company;
};
struct AccountHolderRows
{
    AccountHolderRow first;
    AccountHolderRow second;
};
// Both accounts of the admission in one read.
std::optional<AccountHolderRows> accountHolders(db::Connection &c, const QString &idNum);

} // namespace core
