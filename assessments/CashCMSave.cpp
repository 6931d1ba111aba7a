/*
 * Saves a cash credit memo: draws an advice number and writes an advice line for each selected
 * item inside one transaction. The signed-in user's right and the station user are tested first,
 * then the items, so those tests pass before anything is written. itemWithoutQuantity is the check
 * to run beforehand, because the save divides by the quantity.
 */
#include "CashCMSave.h"

#include "ChargeLine.h"
#include "Connection.h"
#include "Counter.h"
#include "DbError.h"
#include "ScreenRights.h"
#include "Transaction.h"
#include "assessment_queries.h"

namespace assessments {

int itemWithoutQuantity(const QList<CashCMItem> &items)
{
    // The negated comparison also stops at a quantity that is not a number.
    for (int i = 0; i < items.size(); ++i)
        if (!(charges::cellNumber(items[i].Quantity) > 0))
            return i;
    return -1;
}

SavedCashCM saveCashCM(db::Connection &c, const CashCMSave &save)
{
    // The result is built inside the lambda, so a repeated attempt starts with no outcome or
    // number left from the one before.
    return db::retryOnConflict(c, [&]() -> SavedCashCM {
        db::Transaction tx(c, db::Isolation::Default, db::Steps::AllOrNothing);
        core::RequireRight(c, save.SignedInUserID, core::rights::CashAssessmentEntry);
        core::RequireStationUser(c, save.UserID);
        SavedCashCM saved;
        for (const CashCMItem &item : save.Items)
            if (!itemFreeForCM(c, save.ORNumber.trimmed(), item.RevenueID.trimmed(), item.ItemID.trimmed())) {
                saved.Outcome = CashCMOutcome::AlreadyProcessed;
                return saved;
            }
        const std::optional<qint64> value = db::drawCounter(c, QStringLiteral("BILLING..tbAssessmentNum"), QStringLiteral("CMAdvisenum"));
        if (!value) {
            saved.Outcome = CashCMOutcome::NoCounter;
            return saved;
        }
        saved.AdviceNumber = QStringLiteral("OR") + QString::number(*value);
        try {
            for (const CashCMItem &item : save.Items) {
                const double quantity = charges::cellNumber(item.Quantity);
                const double amount = charges::cellNumber(item.Amount);
                // An amount of 150 over a quantity of 3 is written with a unit price of 50.
                saveCMAdvise(c, {item.ItemID.trimmed(), saved.AdviceNumber, save.ORNumber.trimmed(), save.PatientName.trimmed(),
                                 item.RevenueID.trimmed(), amount / quantity, quantity, amount, save.UserID.trimmed()});
            }
        } catch (const db::DbError &e) {
            // Another workstation put one of the items on its memo since the look.
            if (e.kind() != db::ErrorKind::UniqueViolation)
                throw;
            // The draw is undone with the lines, so the result carries no advice number.
            tx.rollback();
            return SavedCashCM{CashCMOutcome::AlreadyProcessed, {}, {}};
        }
        saved.Commit = db::commitOrLookUp(tx, c, [&](db::Connection &again) { return adviceLinesStand(again, saved.AdviceNumber); });
        return saved;
    });
}

} // namespace assessments
