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

namespace charges {

// Everything one save of charges posts (Post Charges', the receivable update's), taken from the screen
// once its checks and dialogs are done.
struct ChargeSlipSave
{
    QString HospNum;
    QString IdNum;
    QString Room;
    QString ChargingStation;
    QString InOut;
    QString ValidatedUserID;
    QString RequestingDoctorCode;
    QString RequestingDoctorName;
    QDateTime ServerDate;
    SlipNumberShape Shape;
    // The used-number test looks at the cashier's assessments too.
    bool CashAssessments = false;
    // SecProcPercentDiscount above 0: every log-book line carries its second-operation tag.
    bool TagSecondOperations = false;
    bool MealDoctorsEnabled = false;
    // OnlyShowPackageCSlip: package stock lines stay off the print lines.
    bool PackagesApart = false;
    // The receivable update's: the account no longer waits for late charges once they are posted.
    bool ClearsLateCharges = false;
    // The receivable update's: the signed-in user's right "13", tested again with the transaction user
    // the lines are written for before anything is written (a changed price's approver is tested for
    // right "29" on every save).
    std::optional<core::SignedInRight> SignedIn;
    // The lines the row validation accepted, in grid order.
    QList<ChargeLine> Lines;
    QList<PackageItemLine> PackageItems;
};

struct DoctorMeal
{
    QString ItemCode;
    double Amount = 0;
    QString Remarks;
};

struct SavedChargeSlip
{
    QString SlipNumber;
    // Whether the slip stands: only a commit left unanswered can end other than Committed.
    db::CommitResult Commit;
    // The doctors' meals the slip charges, each logged in the slip's own transaction.
    QList<DoctorMeal> Meals;
};

// Draws the slip number and posts every line, the unused package items and the print lines in one
// transaction: either all of it stands or nothing does, the drawn number included. nullopt (nothing
// written) without a counter row; a database failure throws after the roll-back. A commit left
// unanswered is settled by looking for the slip's lines, and `Commit` tells what was found.
std::optional<SavedChargeSlip> saveChargeSlip(db::Connection &connection, const ChargeSlipSave &save);

// "DOCTOR MEAL:" + slip + ":" + item + ":" + amount + ":" + remarks.
QString doctorMealRemark(const QString &slip, const DoctorMeal &meal);

// An oxygen line carries its PSI flag where other lines carry their price approver.
bool isOxygenLine(const ChargeLine &line);

} // namespace charges
