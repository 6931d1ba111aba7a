#include "TransactionUserValidation.h"

#include "Session.h"
#include "frmTransaction_UserValidation.h"

namespace core {

QString validateTransactionUser(QWidget *parent)
{
    Session &s = session();
    s.PostOrCancel = 0;
    {
        frmTransaction_UserValidation validation(parent);
        ui::execModal(validation);
    }
    return s.ValidatedUserID.trimmed();
}

bool askTransactionUser(QWidget *parent, const QString &question, const QString &title, ui::Icon icon)
{
    for (;;) {
        if (!validateTransactionUser(parent).isEmpty())
            return true;
        if (ui::showMessage(parent, question, title, icon, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
            return false;
    }
}

} // namespace core
