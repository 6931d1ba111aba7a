/*
 * Carries the steps shared by the document windows: a confirmed and logged delete, the window
 * frame and the report viewer. A delete passes two gates, the question and then the user's
 * validation, before the database is touched.
 */
#include "document_actions.h"

#include "MessageBox.h"
#include "ReportEngine.h"
#include "Session.h"
#include "TransactionUserValidation.h"
#include "admission_records.h"

#include <QCoreApplication>

namespace nursing_documents {

bool deleteDocument(QWidget *parent, const DocumentDeletion &d, const QString &idNum)
{
    if (ui::showMessage(parent, d.question, QStringLiteral("Confirmation"), ui::Icon::Question,
                        QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return false;
    const QString user = core::validateTransactionUser(parent);
    if (user.isEmpty())
        return false;
    // The message follows the commit: a log row that fails takes the delete back with it, and the box
    // never stands over an open transaction.
    deleteAdmissionRecord(core::connection(), d.table, d.keyColumn, idNum, d.remark, user, core::session().StationCode,
                          d.alsoMatching);
    ui::showMessage(parent, d.deletedMessage, QStringLiteral("Notification"), ui::Icon::Information);
    return true;
}

Qt::WindowFlags documentWindowFlags()
{
    // CustomizeWindowHint turns the default decorations off, which leaves the hints named here;
    // without it the window system could add its own buttons.
    return Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
           | Qt::CustomizeWindowHint;
}

void showDocument(const QString &reportFile, const QVariantList &values, const QString &caption)
{
    // The template and its values are loaded first, because ShowReport is given no file and works
    // on what was loaded.
    reports::LoadReport(QCoreApplication::applicationDirPath() + QStringLiteral("\\Reports\\") + reportFile, values);
    reports::ShowReport(reports::GroupTree::Hidden, caption, reports::Output::MedicationSheet);
}

} // namespace nursing_documents
