#pragma once

#include "ChargeLine.h"
#include "ChargeSlipCounter.h"
#include "CommitOutcome.h"
#include "UserRights.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace db {
class Connection;
}

namespace assessments {

// Everything one cash assessment's save writes, taken from the screen once its checks and dialogs are
// done.
struct CashAssessmentSave
{
    QString HospNum;
    QString IdNum;
    QString PatientName;
    QString ValidatedUserID;
    QString RequestingDoctorCode;
    QString RequestingDoctorName;
    QDateTime ServerDate;
    charges::SlipNumberShape Shape;
    // The complete lines, in grid order.
    QList<charges::ChargeLine> Lines;
    // The items of the package lines among them.
    QList<charges::PackageItemLine> PackageItems;
    // Each line also passes its remarks (column 16) and specimen (column 15): the clinical screen's.
    bool WithRemarks = false;
    // The cash and walk-in screens': the signed-in user's right "9" that opened them, tested again.
    std::optional<core::SignedInRight> SignedIn;
};

struct SavedCashAssessment
{
    QString AssessmentNumber;
    db::CommitResult Commit;
};

// The number of a cash assessment from the settings: "OR" + AssessNum, under the CSlipFormat mask when
// one is set, or, with FifteenCSlipFormat under a CSlipFormat, "OC2" + IChargeSlip under the
// BirCSlipFormat mask: the series that Post Charges' in-patient slips draw from.
charges::SlipNumberShape cashAssessmentShape(const QString &cslipFormat, bool fifteenFormat, const QString &birFormat);

// The number of a walk-in assessment: "C" + Chargeslip + "O", from Post Charges' own series, without a
// mask.
charges::SlipNumberShape walkInAssessmentShape();

// Draws the number and writes every line, every oxygen reading and every package item in one transaction: either all of it
// stands or nothing does, the drawn number included. nullopt (nothing written) without a counter row or
// without a line; a database failure throws after the roll-back. A commit left unanswered is settled by
// looking for the assessment's lines, and `Commit` tells what was found. The screen's right and the
// transaction user are tested first: a refusal throws db::DbError with the screen's refusal.
std::optional<SavedCashAssessment> saveCashAssessment(db::Connection &connection, const CashAssessmentSave &save);

// A line whose department is "OX" and whose PSI flag is a number above 0 carries a tank reading.
bool hasOxygenReading(const charges::ChargeLine &line);

} // namespace assessments
