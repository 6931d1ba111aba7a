#include "modGlobals.h"

#include "DbError.h"
#include "MessageBox.h"

namespace core {

void ShowErrorMessage(const QString &description, QWidget *parent)
{
    ui::showMessage(parent, description + QStringLiteral("\r\n\r\nPlease notify your IT department."),
                    QStringLiteral("Notification"), ui::Icon::Information, QMessageBox::Ok);
}

void ShowErrorMessage(const std::exception &error, QWidget *parent)
{
    if (const auto *dbError = dynamic_cast<const db::DbError *>(&error))
        ShowErrorMessage(dbError->message(), parent);
    else
        ShowErrorMessage(QString::fromUtf8(error.what()), parent);
}

} // namespace core
