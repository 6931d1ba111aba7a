#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace db {
class Connection;
}

// What the case-rate discharge order asks of the insurer's case-rate catalogue, the hospital's ICD-10
// catalogue, the admission's saved final descriptions and four rules. Each look-up reads the first row
// the server returns for its arguments, used exactly as given; a Null or a missing row reads as the
// empty text (or False). Descriptions and package names come upper-cased unless the setting
// DisableAutoUCaseHBPS is on. A database failure reaches the caller as db::DbError, except where a
// function says otherwise.
namespace case_rate {

// The two ways a package is billed.
enum CaseType : qint16 { FirstCaseRate = 1, SecondCaseRate = 2 };

QString GetICDPackageID(db::Connection &c, const QString &icdCode);
// In the hospital's ICD-10 catalogue, or else among the insurer's case rates.
bool IsValidICDCode(db::Connection &c, const QString &code);
QString GetCaseRateDescription(db::Connection &c, const QString &icdCode);
QString GetICDDescription(db::Connection &c, const QString &code);
QString GetRVSPackageID(db::Connection &c, const QString &rvsCode);
QString GetPackageName(db::Connection &c, const QString &packageId);
QString GetRVSPackageName(db::Connection &c, const QString &rvsCode);
bool IsSecondCaseRateAllowed(db::Connection &c, const QString &packageId);
// The package's hospital and professional fee as plain number text; empty for an unknown package. A
// second case rate of a package whose case-rate percentage is 50 is split by the package's
// percentages, every other case takes the amount less the professional fee, and the professional fee.
QString GetHospitalFee(db::Connection &c, const QString &packageId, qint16 caseType);
QString GetProfessionalFee(db::Connection &c, const QString &packageId, qint16 caseType);
QString GetFinalICDDescription(db::Connection &c, const QString &icdCode, const QString &idNum);
QString GetFinalRVSDescription(db::Connection &c, const QString &rvsCode, const QString &idNum);
// Billing has computed the insurer's benefits for the admission.
bool HasComputedBenefits(db::Connection &c, const QString &idNum);
// The admission has lasted 24 hours by the server's clock; otherwise the insurer's rule is shown over
// `parent` and the answer is False.
bool HasStayedOneDay(db::Connection &c, const QString &idNum, QWidget *parent);
// A user with a doctor code. A failing read shows the common error box and gives False.
bool IsEmployeeDoctor(db::Connection &c, const QString &employeeId, QWidget *parent);
// More than 30 minutes from one moment to the other, both as "MM/dd/yyyy hh:mm:ss AP". A failing read
// shows the common error box and gives False.
bool IsTimeDifferenceOver30(db::Connection &c, const QString &fromText, const QString &toText, QWidget *parent);

// The station asks for complete discharge instructions before the final order; a failed read or a
// Null is no requirement.
bool RequiresDischargeInstructions(db::Connection &c);
// The admission has discharge instructions; both of its first row's instructions and medications are
// given (blanks count as given). A failing read shows the common error box and gives False.
bool HasDischargeInstructions(db::Connection &c, const QString &idNum, QWidget *parent);
bool AreDischargeInstructionsComplete(db::Connection &c, const QString &idNum, QWidget *parent);

// The possible final descriptions of an ICD-10 code: its sub-descriptions in their order, else the
// non-blank alternatives of `diagnosisText` split at ";". `hasChoice`: there are sub-descriptions, or
// two or more alternatives. Mode 34 is the quick answer of the code's entry: a text without ";" gives
// no descriptions and no choice. A database failure reaches the caller.
struct DiagnosisChoices
{
    QStringList descriptions;
    bool hasChoice = false;
};
DiagnosisChoices LoadDiagnosisChoices(db::Connection &c, const QString &diagnosisText, const QString &icdCode, int mode);

// The screen's own modal box for its longer refusals and notices: "Message", the information icon and OK.
void ShowCustomMessage(const QString &text, QWidget *parent = nullptr);

// The action last chosen on the final-diagnosis grid's popup menu.
extern int ICDPopupAction;

} // namespace case_rate
