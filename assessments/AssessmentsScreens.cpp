/*
 * Ties the names of the assessment screens to the code that opens them. The cash and clinical
 * openers follow one path: the properties become a charging context, the departments are worked
 * out from it over the connection, and the form receives both before it is shown. The cash screen
 * then stays as a child window, while the clinical one blocks until it is closed. The module also
 * hands its CDF loader to the charge screen, which can thus show the summary without calling this
 * module by name.
 */
#include "AssessmentsScreens.h"

#include "PostChargesContext.h"
#include "ScreenOpeners.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "CdfSummary.h"
#include "frmAssessmentClinical.h"
#include "frmCdfViewing.h"
#include "frmCharge.h"
#include "frmAssessmentEntry.h"
#include "frmCashAssessment.h"
#include "MessageBox.h"
#include "post_charges_queries.h"

namespace assessments {

void registerAssessmentsScreens()
{
    // One cash assessment screen: opened again it takes the new admission and comes to the front.
    core::screens().add(QStringLiteral("frmCashAssessment"), [](QWidget *parent, const core::ScreenProperties &properties) {
        const charges::PostChargesContext context = charges::PostChargesContext::fromProperties(properties);
        // The departments are worked out before a window is touched, so if this throws, a cash
        // screen that is already open keeps its admission.
        const QList<charges::ChargingDepartment> departments =
            charges::handedDepartments(core::connection(), context.departments, context.departmentsGiven);
        // The cast gives null both when no such window is open and when the one found has another
        // type; either way a new form is built below.
        if (auto *open = qobject_cast<frmCashAssessment *>(core::detail::openChild(parent, QStringLiteral("frmCashAssessment")))) {
            open->openFor(context, departments);
            core::detail::activateChild(open);
            return;
        }
        auto *form = new frmCashAssessment;
        // The form is filled before it is shown, so it does not appear empty first.
        form->openFor(context, departments);
        core::detail::showChild(parent, form);
    });
    core::screens().add(QStringLiteral("frmAssessmentEntry"), core::singleChildScreen<frmAssessmentEntry>());
    core::screens().add(QStringLiteral("frmCdfViewing"), core::modalScreen<frmCdfViewing>());
    // Post Charges shows the CDF summary as the assessment screens do.
    charges::frmCharge::setCdfSummaryLoader(
        [](const QString &idNum, const QString &hospNum) { return LoadCDFSummary(idNum, hospNum); });
    // Modal over the chart, which goes on when it closes.
    core::screens().add(QStringLiteral("frmAssessmentClinical"), [](QWidget *parent, const core::ScreenProperties &properties) {
        const charges::PostChargesContext context = charges::PostChargesContext::fromProperties(properties);
        const QList<charges::ChargingDepartment> departments =
            charges::handedDepartments(core::connection(), context.departments, context.departmentsGiven);
        // The form lives on the stack and is destroyed when this function returns, so nothing may
        // keep a pointer to it after the modal run.
        frmAssessmentClinical form(parent);
        form.openFor(context, departments);
        ui::execModal(form);
    });
}

} // namespace assessments
