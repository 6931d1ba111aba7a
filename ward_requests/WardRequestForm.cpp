/*
 * Fills the request form's report with an admission's header texts and the session's user, then
 * shows it. The values are built first, the report is loaded with them, and the viewer opens last,
 * so a failed load opens no viewer.
 */
#include "WardRequestForm.h"

#include "ErrorDescription.h"
#include "MessageBox.h"
#include "ReportEngine.h"
#include "Session.h"
#include "WardRequestContext.h"

#include <QCoreApplication>
#include <exception>

namespace ward_requests {

QVariantList requestFormValues(const WardRequestContext &context, const QString &revenue, FormCopy copy,
                               const QString &transactionKey)
{
    const core::Session &s = core::session();
    const bool duplicate = copy == FormCopy::Duplicate;
    // The report takes these by position, so the empty fifth value must keep its place. Age 45 and
    // sex M join as "45/M".
    return {duplicate ? QStringLiteral("DUPLICATE COPY") : QStringLiteral("ORIGINAL COPY"),
            context.headerText("txtPatient"),
            context.headerText("txtPno"),
            context.headerText("txtAge") + u'/' + context.headerText("txtSex"),
            QString(),
            context.headerText("txtPxAccount"),
            context.headerText("txtRoom"),
            s.ValidatedUserName,
            revenue,
            context.headerText("txtId"),
            s.ValidatedUserID,
            duplicate,
            duplicate ? transactionKey : QString()};
}

void PrintRequestForm(QWidget *parent, const WardRequestContext &context, const QString &revenue, const QString &caption,
                      FormCopy copy, const QString &transactionKey)
{
    // Only exceptions derived from std::exception are turned into the message; others pass to the
    // caller.
    try {
        reports::LoadReport(QCoreApplication::applicationDirPath() + QStringLiteral("\\Reports\\PHCSRequest.RPT"),
                            requestFormValues(context, revenue, copy, transactionKey));
        reports::ShowReport(reports::GroupTree::Hidden, caption, reports::Output::MedicationSheet);
    } catch (const std::exception &e) {
        ui::showMessage(parent,
                        errorDescription(e) + QStringLiteral("\r\n\r\nPlease notify your IT Department."),
                        QStringLiteral("Warning"), ui::Icon::Information);
    }
}

} // namespace ward_requests
