/*
 * Joins the refusal and the question into one two-line prompt and hands it to the core validation
 * dialogs, with the information icon for both kinds of validation.
 */
#include "TransactionUser.h"

#include "MessageBox.h"
#include "TransactionUserValidation.h"

namespace scheduling {

bool askTransactionUser(QWidget *parent, const QString &refusal, const QString &question, const QString &title)
{
    return core::askTransactionUser(parent, refusal + u'\n' + question, title, ui::Icon::Information);
}

bool askCancellingUser(QWidget *parent, const QString &refusal, const QString &question, const QString &title)
{
    return core::askCancellingUser(parent, refusal + u'\n' + question, title, ui::Icon::Information);
}

} // namespace scheduling
