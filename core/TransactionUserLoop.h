#pragma once

#include <QString>

class QWidget;

namespace core {

// The validation loop before a write: the user-validation dialog in posting mode, and while it leaves
// no user, a Yes/No question of `refusal`, a line break and `question` (information icon, titled
// `title`); Yes shows the dialog again. True once a user validated (ValidatedUserID is set).
bool askTransactionUser(QWidget *parent, const QString &refusal, const QString &question,
                        const QString &title = QStringLiteral("Confirmation"));

} // namespace core
