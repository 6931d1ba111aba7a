#include "ErrorBox.h"

#include "DbError.h"
#include "MessageBox.h"

namespace ui {

void ShowErrorMessage(const QString &description, QWidget *parent)
{
    showMessage(parent, description + QStringLiteral("\r\n\r\nPlease notify your IT department."),
                QStringLiteral("Notification"), Icon::Information, QMessageBox::Ok);
}

void ShowErrorMessage(const std::exception &error, QWidget *parent)
{
    // A database error's what() carries its code and statement for the log; the user reads the message.
    if (const auto *dbError = dynamic_cast<const db::DbError *>(&error))
        ShowErrorMessage(dbError->message(), parent);
    else
        ShowErrorMessage(QString::fromUtf8(error.what()), parent);
}

} // namespace ui
