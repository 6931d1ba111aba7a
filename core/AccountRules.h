#pragma once

#include <QString>

// The rules a writing screen applies before it sends requests or posts charges, and the price-class
// and insurer rules behind pricing; plain functions on the session's connection that the chart, the
// charge, order and request screens call without a form. Each says what it does when the database
// fails, as the patient look-ups do: throws (the caller's action reports it), quiet, or error box
// (the common error box, then the default false, empty or 0).
namespace core {

// True when the department (trimmed code: "OR", "LB", "XR", ...) has cleared the admission (trimmed)
// for discharge. Throws.
bool IsDepartmentCleared(const QString &idNum, const QString &departmentCode);
// True when the final discharge order of the admission (trimmed) was sent. Throws.
bool HasDischargeNotice(const QString &idNum);
// True when billing has put the admission (trimmed) on cash basis for operating-room charges; false
// without an admission row, so for every out-patient. Throws.
bool IsORCashBasis(const QString &idNum);
// The rate type of the visit (trimmed); empty without a row. Throws, also for a rate type that is not
// recorded.
QString GetOPDRateType(const QString &idNum);
// True when the visit (trimmed, as GetOPDRateType has it) has rate type "H". Error box.
bool IsHMOOutpatient(const QString &idNum);
// True when the account of the admission (trimmed) is carried by an HMO. Error box.
bool IsHMOPatient(const QString &idNum);
// True while the account (trimmed) may still take late charges. Throws, also for a flag that is not
// recorded.
bool IsForReceivableUpdate(const QString &idNum);
// True when the visit's account (trimmed) is a company's: neither the patient's own (the trimmed
// hospital number) nor the hospital's own account. False without a visit row. Throws.
bool IsOutpatientCompanyAccount(const QString &idNum, const QString &hospNum);
// True for a valid member of the national health insurer. Error box.
bool IsPHICPatient(const QString &idNum);
// True for an international patient. Error box.
bool IsInternationalPatient(const QString &idNum);
// True when the admission falls under the insurer's CF4 requirement: admitted on or after the
// setting RequireCF4Start ("YYYY-MM-DD", no limit while blank) and a valid member. Error box.
bool IsCF4PHICPatient(const QString &idNum);

// The price class of the patient: "A", "F", "H" (HMO out-patients of one client) or the room's class.
// Throws.
QString GetPatientRateClass(const QString &idNum, const QString &patientType, const QString &roomId);
// The HMO rate of the item in the patient's class; 0 for a patient without an HMO or without a class,
// or an item without a rate. Throws, so that a failed read never prices a line at 0 unseen.
double GetHMORate(const QString &idNum, const QString &roomId, const QString &departmentCode,
                  const QString &itemCode);
// The account holders of the admission: "PERSONAL" or the company, then "/" and the second holder when
// there is one; empty for a visit, and when the read fails.
QString GetAccountCompanies(const QString &idNum);

// False only when the nursing setting requires an admitting diagnosis and the chart's admitting
// diagnosis (the text of its box) is blank.
bool HasAdmittingDiagnosis(const QString &admittingDiagnosis);

// The refusals that the chart's ward buttons and order entry share, each as one text.
// "Patient is already cleared by (<department> Department). If you have <what> to make, <please>notify
// the Billing staff immediately for further instructions."
QString ClearedDepartmentMessage(const QString &department, const QString &what, const QString &please);
// "The patient's account has been placed under cash basis " + <lineBreak> + "for ( <charges> ) by the
// <officer>. " + <lineBreak> + <advice>.
QString CashBasisMessage(const QString &charges, const QString &advice,
                         const QString &officer = QStringLiteral("Billing Officer"), const QString &lineBreak = {});
// The advice closing the cash-basis messages, as the screens have always spelt it.
inline const QString AdviseBillingStaff =
    QStringLiteral("Please advise the patient/watcher to see the Billing staff immediately for further instructions.");
inline const QString AdviceBillingStaff =
    QStringLiteral("Please advice the patient/watcher to see the Billing staff immediately for further instructions.");
// "Final discharge order was already sent for <name>.", two line breaks, "You have to revoke the
// discharge order to send additional requests."
QString FinalDischargeMessage(const QString &patientName);

} // namespace core
