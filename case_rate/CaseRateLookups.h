#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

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

// What the order's opening reads of the case-rate catalogues and of the admission's saved diagnoses, read
// at once for the codes the opening shows (load): each look-up answers as the function of its name does,
// from what was read for a code given to load(), and with a read of its own for any other code or
// admission. Empty, or once cleared, every look-up is that function.
class CaseRateCatalogue
{
public:
    // A saved diagnosis row of the admission: its RVS code and case type.
    struct Saved
    {
        QString rvs;
        QString caseType;
    };

    void load(db::Connection &c, const QString &idNum, const QStringList &icdCodes, const QStringList &rvsCodes);
    void clear();

    QString icdPackageId(db::Connection &c, const QString &icdCode) const;
    QString caseRateDescription(db::Connection &c, const QString &icdCode) const;
    QString icdDescription(db::Connection &c, const QString &code) const;
    QString rvsPackageId(db::Connection &c, const QString &rvsCode) const;
    QString packageName(db::Connection &c, const QString &packageId) const;
    QString rvsPackageName(db::Connection &c, const QString &rvsCode) const;
    QString hospitalFee(db::Connection &c, const QString &packageId, qint16 caseType) const;
    QString professionalFee(db::Connection &c, const QString &packageId, qint16 caseType) const;
    QString finalIcdDescription(db::Connection &c, const QString &icdCode, const QString &idNum) const;
    QString finalRvsDescription(db::Connection &c, const QString &rvsCode, const QString &idNum) const;
    // The first saved row of the admission whose ICD (or, `byIcd` false, whose RVS) is the code.
    std::optional<Saved> savedRow(db::Connection &c, const QString &idNum, bool byIcd, const QString &code) const;

    struct Package
    {
        QString name;
        double amount = 0;
        double pf = 0;
        double caseRatePercentage = 100;
        double hciPercentage = 100;
        double pfPercentage = 100;
    };

private:
    struct SavedRow
    {
        QString icd;
        QString rvs;
        QString caseType;
        QString icdDescription;
        QString rvsDescription;
    };
    // The first row of a code in a catalogue: its package and, for an ICD code, its description.
    struct CodeRow
    {
        QString packageId;
        QString description;
    };
    bool packageKnown(const QString &packageId) const;
    const SavedRow *firstSaved(bool byIcd, const QString &code) const;

    bool m_loaded = false;
    QString m_idNum;
    QList<SavedRow> m_saved;
    // By code as the catalogues compare it (letters in either case): the first row, or none.
    QHash<QString, std::optional<CodeRow>> m_icd;
    QHash<QString, std::optional<CodeRow>> m_rvs;
    QHash<QString, std::optional<Package>> m_packages;
    // The hospital's ICD-10 descriptions, read once the first is asked for.
    mutable std::optional<QHash<QString, QString>> m_icdDescriptions;
};

// The screen's own modal box for its longer refusals and notices: "Message", the information icon and OK.
void ShowCustomMessage(const QString &text, QWidget *parent = nullptr);

// The action last chosen on the final-diagnosis grid's popup menu.
extern int ICDPopupAction;

} // namespace case_rate
