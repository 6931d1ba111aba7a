/*
 * Repeats the user-validation dialog until the session holds a validated user or the question is
 * answered with anything but Yes. Dialog and loop share the session: the mode goes in through
 * PostOrCancel, the result comes out through ValidatedUserID.
 */
#include "TransactionUserLoop.h"

#include "MessageBox.h"
#include "Session.h"
#include "frmTransaction_UserValidation.h"

namespace core {

bool askTransactionUser(QWidget *parent, const QString &refusal, const QString &question, const QString &title)
{
    Session &s = session();
    for (;;) {
        s.PostOrCancel = 0;
        {
            // The inner block destroys the dialog before the question is shown.
            frmTransaction_UserValidation validation(parent);
            ui::execModal(validation);
        }
        if (!s.ValidatedUserID.isEmpty())
            return true;
        if (ui::showMessage(parent, refusal + u'\n' + question, title, ui::Icon::Information,
                            QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
            return false;
    }
}

} // namespace core
