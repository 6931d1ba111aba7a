#include "TransactionUser.h"

#include "TransactionUserLoop.h"

namespace scheduling {

bool askTransactionUser(QWidget *parent, const QString &refusal, const QString &question, const QString &title)
{
    return core::askTransactionUser(parent, refusal, question, title);
}

} // namespace scheduling
