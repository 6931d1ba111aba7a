#pragma once

#include <QString>

class QWidget;

namespace scheduling {

// The validation loop before a scheduling change: the user-validation dialog in posting mode, and while
// it leaves no user, a Yes/No question of `refusal`, a line break and `question` (information icon,
// titled `title`); Yes shows the dialog again. True once a user validated (ValidatedUserID is set).
bool askTransactionUser(QWidget *parent, const QString &refusal, const QString &question,
                        const QString &title = QStringLiteral("Confirmation"));

} // namespace scheduling

namespace scheduling {

// The same loop in the dialog's cancellation mode, which also asks the reason (left in ValidationRemarks).
bool askCancellingUser(QWidget *parent, const QString &refusal, const QString &question,
                       const QString &title = QStringLiteral("Confirmation"));

} // namespace scheduling
