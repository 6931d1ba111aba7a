#pragma once

#include "MessageBox.h"

#include <QString>

class QWidget;

// The transaction user's signature before a write, as every writing screen asks for it.
namespace core {

// Shows the user-validation dialog once in posting mode; the validated user's code, trimmed, or empty
// when the dialog was cancelled or refused.
QString validateTransactionUser(QWidget *parent);

// The validation loop: while the dialog leaves no user, the Yes/No `question` (titled `title`, with
// `icon`) is asked and Yes shows the dialog again. True once a user validated (ValidatedUserID is set).
bool askTransactionUser(QWidget *parent, const QString &question, const QString &title, ui::Icon icon);

// The same two for undoing a write (a revocation, a cancelled booking): the dialog in cancelling mode.
QString validateCancellingUser(QWidget *parent);
bool askCancellingUser(QWidget *parent, const QString &question, const QString &title, ui::Icon icon);

// The supervisor's approval: while the supervisor dialog leaves no SupervisorID, the Yes/No `question`
// is asked and Yes shows the dialog again. True once a supervisor approved.
bool askSupervisor(QWidget *parent, const QString &question, const QString &title, ui::Icon icon);

} // namespace core
