#pragma once

#include "CommitOutcome.h"

#include <QList>
#include <QString>

namespace db {
class Connection;
}

namespace assessments {

// One item of a receipt selected for a cash credit memo.
struct CashCMItem
{
    QString ItemID;
    QString RevenueID;
    QString Description;
    QString Quantity;
    QString Amount;
};

// Everything one credit memo's save writes.
struct CashCMSave
{
    QString ORNumber;
    QString PatientName;
    QString UserID;
    QList<CashCMItem> Items;
    // Whoever is signed in: the chart opened the cash assessment, and its memo, for this user's right "9".
    QString SignedInUserID;
};

enum class CashCMOutcome { Saved, NoCounter, AlreadyProcessed };

struct SavedCashCM
{
    CashCMOutcome Outcome = CashCMOutcome::Saved;
    // "OR" and the advice series' value.
    QString AdviceNumber;
    db::CommitResult Commit;
};

// The first item whose quantity is not above 0, whose unit price therefore cannot be told; none: -1.
int itemWithoutQuantity(const QList<CashCMItem> &items);

// Draws the advice number from BILLING..tbAssessmentNum and writes one advice line per item, each
// priced at its amount over its quantity, in one transaction that finds every item on no memo yet:
// else nothing is written, the number included. A failure throws after the roll-back; so does a refusal
// of the signed-in user's right or of the transaction user (db::DbError, the cash screen's refusal).
SavedCashCM saveCashCM(db::Connection &c, const CashCMSave &save);

} // namespace assessments
