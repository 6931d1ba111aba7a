/*
 * Runs the save callback once and turns each way it can end into a message, a state of the Save
 * button and the returned bool. The exception and roll-back paths also reset the session's
 * SlipNumberDrawn.
 */
#include "NumberedSave.h"

#include "ChargeSlipCounter.h"
#include "ErrorBox.h"
#include "MessageBox.h"
#include "Session.h"

namespace charges {

bool settleNumberedSave(QWidget *parent, const std::function<std::optional<NumberedSaveResult>()> &save,
                        const NumberedSaveTexts &texts, const std::function<void(bool)> &setSaveEnabled)
{
    core::Session &s = core::session();
    const QString notification = QStringLiteral("Notification");
    std::optional<NumberedSaveResult> saved;
    try {
        saved = save();
    } catch (const std::exception &e) {
        s.SlipNumberDrawn = false;
        setSaveEnabled(true);
        ui::ShowErrorMessage(e, parent);
        return false;
    }
    // This path leaves SlipNumberDrawn as it is, since the save reported no counter row.
    if (!saved) {
        ui::showMessage(parent, NoCounterRowText(), notification, ui::Icon::Information);
        setSaveEnabled(true);
        return false;
    }
    switch (saved->commit.outcome) {
    case db::CommitOutcome::RolledBack:
        s.SlipNumberDrawn = false;
        ui::showMessage(parent, texts.foundNotSaved, notification, ui::Icon::Warning);
        setSaveEnabled(true);
        return false;
    case db::CommitOutcome::Unknown:
        s.SlipNumberDrawn = false;
        ui::showMessage(parent, texts.unknown(saved->number), notification, ui::Icon::Critical);
        // Save is deliberately not switched back on here.
        return false;
    case db::CommitOutcome::Committed:
        // An ordinary commit passes silently; a message appears just when the outcome had to be
        // looked up.
        if (saved->commit.lookedUp)
            ui::showMessage(parent, texts.foundSaved(saved->number), notification, ui::Icon::Information);
        break;
    }
    return true;
}

} // namespace charges
