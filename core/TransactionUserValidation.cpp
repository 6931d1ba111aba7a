/*
 * Runs the validation and supervisor dialogs and reads their outcome from the session, not from
 * the dialogs' return values. The public user functions differ in the mode they pass on, 0 for
 * posting and 1 for cancelling, and in whether they ask once or loop.
 */
#include "TransactionUserValidation.h"

#include "Session.h"
#include "frmSupervisorAccessCode.h"
#include "frmTransaction_UserValidation.h"

namespace core {

namespace {
// The mode must be in the session before the dialog is built. Trimming makes a code of spaces
// count as no user.
QString validateUser(QWidget *parent, int postOrCancel)
{
    Session &s = session();
    s.PostOrCancel = postOrCancel;
    {
        frmTransaction_UserValidation validation(parent);
        ui::execModal(validation);
    }
    return s.ValidatedUserID.trimmed();
}

// Each round goes through validateUser, which sets the mode again. Any answer but Yes ends the
// loop with false.
bool askUser(QWidget *parent, int postOrCancel, const QString &question, const QString &title, ui::Icon icon)
{
    for (;;) {
        if (!validateUser(parent, postOrCancel).isEmpty())
            return true;
        if (ui::showMessage(parent, question, title, icon, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
            return false;
    }
}
} // namespace

QString validateTransactionUser(QWidget *parent)
{
    return validateUser(parent, 0);
}

bool askTransactionUser(QWidget *parent, const QString &question, const QString &title, ui::Icon icon)
{
    return askUser(parent, 0, question, title, icon);
}

QString validateCancellingUser(QWidget *parent)
{
    return validateUser(parent, 1);
}

bool askCancellingUser(QWidget *parent, const QString &question, const QString &title, ui::Icon icon)
{
    return askUser(parent, 1, question, title, icon);
}

bool askSupervisor(QWidget *parent, const QString &question, const QString &title, ui::Icon icon)
{
    for (;;) {
        {
            frmSupervisorAccessCode supervisor(parent);
            ui::execModal(supervisor);
        }
        // The approval is judged by SupervisorID alone; ValidatedUserID and PostOrCancel are left
        // untouched here.
        if (!session().SupervisorID.trimmed().isEmpty())
            return true;
        if (ui::showMessage(parent, question, title, icon, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
            return false;
    }
}

} // namespace core
