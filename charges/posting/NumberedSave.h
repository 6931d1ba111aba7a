#pragma once

#include "CommitOutcome.h"

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace charges {

// What a save that draws one number and writes in one transaction hands back.
struct NumberedSaveResult
{
    QString number;
    db::CommitResult commit;
};

// The user's words for a save whose commit went unanswered, once the look-up settled it.
struct NumberedSaveTexts
{
    std::function<QString(const QString &number)> foundSaved;
    QString foundNotSaved;
    std::function<QString(const QString &number)> unknown;
};

// Runs the save (nullopt: no counter row, nothing written) and tells the user what stands: the common
// error box after a failure, the missing counter row, an unanswered commit as its look-up found it. True
// when the save stands. Save (`setSaveEnabled`) comes back on unless the save stands or its outcome is
// unknown: a second press then could write the lines again.
bool settleNumberedSave(QWidget *parent, const std::function<std::optional<NumberedSaveResult>()> &save,
                        const NumberedSaveTexts &texts, const std::function<void(bool)> &setSaveEnabled);

} // namespace charges
