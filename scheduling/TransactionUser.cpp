#include "TransactionUser.h"

#include "MessageBox.h"
#include "Session.h"
#include "TransactionUserValidation.h"
#include "frmTransaction_UserValidation.h"

namespace scheduling {

bool askTransactionUser(QWidget *parent, const QString &refusal, const QString &question, const QString &title)
{
    return core::askTransactionUser(parent, refusal + u'\n' + question, title, ui::Icon::Information);
}

bool askCancellingUser(QWidget *parent, const QString &refusal, const QString &question, const QString &title)
{
    core::Session &s = core::session();
    for (;;) {
        s.PostOrCancel = 1;
        {
            core::frmTransaction_UserValidation validation(parent);
            ui::execModal(validation);
        }
        if (!s.ValidatedUserID.trimmed().isEmpty())
            return true;
        if (ui::showMessage(parent, refusal + u'\n' + question, title, ui::Icon::Information, QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
            return false;
    }
}

} // namespace scheduling
