/*
 * Connects screen names to code that builds the windows, so that callers can open them by name.
 * The reprint dialogs are made on the stack and run modally from a property set, while the
 * department pickers are created on the heap and returned to the caller. Nothing is opened at
 * registration; the lambdas run later, so what they capture has to last until then.
 */
#include "ExamPickersScreens.h"

#include "DepartmentExamPicker.h"
#include "ExamScreens.h"
#include "MessageBox.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "frmPrintRequestForm.h"
#include "frmReprintLabForm.h"
#include "frmReprintLabFormZOVA.h"
#include "frmRequest.h"

namespace exam_pickers {

namespace {

// The values are positional and must follow the field order of ChartHeader; the property "PName"
// fills PatientName.
ChartHeader chartHeaderOf(const core::ScreenProperties &p)
{
    const auto text = [&p](const char *name) { return p.value(QString::fromLatin1(name)).toString(); };
    return {text("IdNum"), text("HospNum"), text("PName"), text("Age"), text("Sex"), text("Room"), text("AttendingDoctor")};
}

} // namespace

void registerExamPickersScreens()
{
    core::screens().add(QStringLiteral("frmReprintLabForm"), [](QWidget *parent, const core::ScreenProperties &properties) {
        frmReprintLabForm form(parent);
        form.setPxName(properties.value(QStringLiteral("PxName")).toString());
        form.setSetIDNum(properties.value(QStringLiteral("SetIDNum")).toString());
        // The list is queried by the patient's number and titled with the name, so both are set
        // before it is loaded.
        form.loadList();
        ui::execModal(form);
    });
    core::screens().add(QStringLiteral("frmReprintLabFormZOVA"), [](QWidget *parent, const core::ScreenProperties &properties) {
        frmReprintLabFormZOVA form(chartHeaderOf(properties), parent);
        // When loadList returns false the dialog is never opened.
        if (form.loadList())
            ui::execModal(form);
    });
    core::screens().add(QStringLiteral("frmPrintRequestForm"), [](QWidget *parent, const core::ScreenProperties &properties) {
        frmPrintRequestForm form(chartHeaderOf(properties), parent);
        ui::execModal(form);
    });
    // A department without a design is skipped and gets no picker. The rules are captured by
    // value, the design by pointer, so the design must outlive the registration.
    for (const PickerRules &rules : pickerRules())
        if (const orders::ExamPickerDesign *design = orders::examPickerDesign(rules.formName))
            orders::examScreens().addPicker(rules.formName, [design, rules](QWidget *parent) {
                return new DepartmentExamPicker(*design, rules, parent);
            });
    orders::examScreens().setRequestScreen(
        [](QWidget *parent, const QString &caption, const QString &department, const orders::OrderEntry &entry) {
            frmRequest form(entry, parent);
            form.openFor(caption, department);
            ui::execModal(form);
        });
}

} // namespace exam_pickers
