/*
 * Registers three screens by name, each with an opener that builds its form on the stack, hands
 * over the caller's properties where the screen takes them, and runs it modally. The form is
 * destroyed when its opener returns.
 */
#include "OperativeRecordScreens.h"

#include "MessageBox.h"
#include "ScreenRegistry.h"
#include "frmCVORPatients.h"
#include "frmChart.h"
#include "frmPatientIndex.h"

namespace operative_record {

void registerOperativeRecordScreens()
{
    core::screens().add(QStringLiteral("frmChart"), [](QWidget *parent, const core::ScreenProperties &properties) {
        frmChart form(parent);
        form.setProcedureID(properties.value(QStringLiteral("ProcedureID")).toString());
        form.setProcedureName(properties.value(QStringLiteral("ProcedureName")).toString());
        form.setRefNum(properties.value(QStringLiteral("RefNum")).toString());
        // The three properties are set before the load runs; when the load returns false, no
        // dialog is shown.
        if (form.Form_Load())
            ui::execModal(form);
    });
    core::screens().add(QStringLiteral("frmPatientIndex"), [](QWidget *parent, const core::ScreenProperties &properties) {
        frmPatientIndex form(parent);
        core::setScreenProperties(form, properties);
        // Opened from a patient-list row: the index comes up with that patient loaded.
        if (!form.hospitalNumber().isEmpty()) {
            // The flag is not looked at afterwards, so the index opens whatever the validation
            // makes of the number.
            bool cancel = true;
            form.txtHospNum_Validate(cancel);
        }
        ui::execModal(form);
    });
    core::screens().add(QStringLiteral("frmCVORPatients"), [](QWidget *parent, const core::ScreenProperties &) {
        frmCVORPatients form(parent);
        ui::execModal(form);
    });
}

} // namespace operative_record
