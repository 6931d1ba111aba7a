#pragma once

#include "DischargeNotice.h"

#include <QList>
#include <QString>
#include <optional>

namespace db {
class Connection;
}

// The writes of the case-rate discharge order: the save ("S") and the send ("F") with the doctors' fees,
// the final diagnoses and the billing checklist, and the revoke. Each is a function of a connection and
// the order's values, one serializable transaction run again on a conflict between workstations; a
// commit whose answer was lost is looked up, and throws db::DbError unless it is found to have stood.
namespace case_rate {

// One row of a fee grid as shown: the amount may carry thousands separators.
struct FeeLine
{
    QString doctorId;
    QString doctorName;
    QString amount;
    QString role;     // the other doctors' role name, for the hospitals that keep roles
    int orderNumber = 0; // the grid row
};

// The fee grids of the order, rows without a doctor code left out.
struct FeeGrids
{
    QList<FeeLine> firstCaseRate;
    QList<FeeLine> secondCaseRate;
    QList<FeeLine> otherDoctors;
    // The case-rate grids are not in use: the other doctors' grid holds every saved row of the
    // admission and replaces them all.
    bool caseRateGridsHidden = false;
    // The other doctors carry their roles (RoleID) and show them in the fees text.
    bool withRoles = false;
};

// One final-diagnosis row, its descriptions already taken from the columns the hospital keeps them in.
struct DiagnosisLine
{
    QString icd;
    QString rvs;
    QString icdDescription;
    QString rvsDescription;
    QString caseType; // "1", "2" or empty
};

// The row of the final-diagnosis grid from its cells (0 the ICD description of a row with an RVS code,
// 1 ICD, 2 RVS, 3 the description shown, 4 the RVS description where roles are kept) and its tag.
DiagnosisLine diagnosisLine(const QStringList &cells, const QString &caseType, bool zova);

// The texts the notice carries.
QString feesText(const FeeGrids &fees);
QString diagnosisText(const QList<DiagnosisLine> &diagnoses);
// The procedures of the rows with an RVS code: "description(code)", joined by "; ".
QString operationsText(const QList<DiagnosisLine> &diagnoses);

struct CaseRateOrder
{
    discharge::DischargeOrder notice; // its fees, diagnosis and operations texts as they are to be sent
    std::optional<FeeGrids> fees;     // rewritten when given
    std::optional<QList<DiagnosisLine>> diagnoses; // rewritten when given
    std::optional<QList<int>> doneCheckListItems;  // the checklist rewritten when given (send only)
};

// Writes the order, the send in its order: diagnoses, fees, notice, checklist; the save: fees,
// diagnoses, notice.
void saveCaseRateOrder(db::Connection &c, const CaseRateOrder &order);

struct Revocation
{
    QString idNum;
    QString signedInUser;
    QString userId;
    QString reason;
    bool deleteFees = false;
    bool deleteDiagnoses = false;
};
// The deletes and billing's revoke stand or fall together.
void revokeCaseRateOrder(db::Connection &c, const Revocation &revocation);

// The Reset of the doctors' list: every saved fee of the admission goes, with its station-log row, for a
// signed-in user (`userCode`) who holds the right "6" that opened the order.
void resetSavedFees(db::Connection &c, const QString &idNum, const QString &userCode, const QString &station);

} // namespace case_rate
