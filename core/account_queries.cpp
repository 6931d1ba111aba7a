/*
 * Reads single facts about an admission or visit, with one database call in each function and no
 * state kept between calls. Most functions pass their arguments to a stored procedure or a query
 * and let firstValue pick one named column of the first row. The yes/no functions look only at
 * whether a row came back. Callers must tell an empty optional (no row) from a filled one that
 * holds Null.
 */
#include "account_queries.h"

#include "Connection.h"
#include "FirstValue.h"
#include "PatientContext.h"
#include "patient_queries.h"

namespace core {

std::optional<QVariant> departmentClearDate(db::Connection &c, const QString &idNum, const QString &departmentCode)
{
    return firstValue(c.call(QStringLiteral("STATION..sp_Nurse_Check_ClearedDepartment"), {idNum, departmentCode}),
                 QStringLiteral("ClearDate"));
}

// One row with either status is enough, so several notices for the same admission still give a
// plain true.
bool hasFinalDischargeNotice(db::Connection &c, const QString &idNum)
{
    return c.query(QStringLiteral("SELECT 1 FROM STATION..TBNURSEDISCHARGENOTICE WHERE IDNUM = ? "
                                  "AND RECORDSTATUS IN ('F', 'P')"),
                   {idNum})
        .next();
}

// Reads tbPatient2 for whatever number it is given; unlike admissionDate it does not choose a
// table by the kind of number.
std::optional<QVariant> operatingRoomChargeFlag(db::Connection &c, const QString &idNum)
{
    return firstValue(c.query(QStringLiteral("SELECT OkeyOR FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ?"), {idNum}),
                 QStringLiteral("OkeyOR"));
}

std::optional<QVariant> opdRateType(db::Connection &c, const QString &idNum)
{
    return firstValue(c.call(QStringLiteral("PATIENT_DATA..sp_Get_OPD_Classification"), {idNum}), QStringLiteral("RateType"));
}

std::optional<QVariant> hmoClass(db::Connection &c, const QString &idNum)
{
    return firstValue(c.call(QStringLiteral("RADIOLOGY..Radiology_CheckIfHMO"), {idNum}), QStringLiteral("Class"));
}

std::optional<QVariant> receivableUpdateFlag(db::Connection &c, const QString &idNum)
{
    return firstValue(c.call(QStringLiteral("PATIENT_DATA..sp_Check_Patient_For_ReceivableUpdate"), {idNum}),
                 QStringLiteral("IsReceivableUpdate"));
}

std::optional<QVariant> visitAccountNum(db::Connection &c, const QString &idNum)
{
    return firstValue(c.query(QStringLiteral("SELECT AccountNum FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ? ORDER BY IDNum"),
                         {idNum}),
                 QStringLiteral("AccountNum"));
}

// The procedure answers by returning a row or none; the columns of that row are not looked at.
bool isValidInsurerMember(db::Connection &c, const QString &idNum)
{
    return c.call(QStringLiteral("STATION..CheckIfValidPHICPatient"), {idNum}).next();
}

std::optional<QVariant> internationalFlag(db::Connection &c, const QString &idNum)
{
    return firstValue(c.call(QStringLiteral("STATION..CheckIfInternational"), {idNum}), QStringLiteral("isInternational"));
}

std::optional<QVariant> specialPatientCode(db::Connection &c, const QString &idNum, const QString &patientType)
{
    return firstValue(c.call(QStringLiteral("STATION..sp_Nurse_Get_PatientType"), {idNum, patientType}),
                 QStringLiteral("isSpecial"));
}

// The arguments are bound by position, so department, item and class must keep the order in which
// the procedure takes them.
std::optional<QVariant> hmoRateByClass(db::Connection &c, const QString &departmentCode, const QString &itemCode,
                                       const QString &rateClass)
{
    return firstValue(c.call(QStringLiteral("STATION..Nurse_GetHMORateByClass"), {departmentCode, itemCode, rateClass}),
                 QStringLiteral("HMORate"));
}

std::optional<QDateTime> admissionDate(db::Connection &c, const QString &idNum)
{
    // A table name cannot be bound as a parameter, so it is put into the text from one of two
    // fixed literals; the number itself is still bound.
    const QString table = IsOutpatientId(idNum) ? QStringLiteral("PATIENT_DATA..tbOutPatient")
                                                : QStringLiteral("PATIENT_DATA..tbPatient");
    db::ResultSet rs = c.query(QStringLiteral("SELECT AdmDate FROM %1 WHERE IDNum = ?").arg(table), {idNum});
    // The cursor stands before the first row until next() succeeds, so the date can be read only
    // after this test.
    if (!rs.next())
        return std::nullopt;
    return rs.dateTime(QStringLiteral("AdmDate"));
}

// Takes just the holders part of what patientRecords reads for the admission.
std::optional<AccountHolderRows> accountHolders(db::Connection &c, const QString &idNum)
{
    return patientRecords(c, idNum).holders;
}

} // namespace core
