/*
 * Registers two screens by name, each with a function that builds the form, runs it and lets it
 * go. The form lives on the function's stack, so it is destroyed as soon as the modal run ends.
 */
#include "SurgicalMemoScreens.h"

#include "MessageBox.h"
#include "ScreenRegistry.h"
#include "frmChart_XZ.h"
#include "frmSurgicalMemo.h"

namespace surgical_memo {

void registerSurgicalMemoScreens()
{
    core::screens().add(QStringLiteral("frmSurgicalMemo"), [](QWidget *parent, const core::ScreenProperties &properties) {
        frmSurgicalMemo form(parent);
        // The three properties must be set before Form_Load(), which loads the form's contents.
        form.setProcedureID(properties.value(QStringLiteral("ProcedureID")).toString());
        form.setProcedureName(properties.value(QStringLiteral("ProcedureName")).toString());
        form.setRefNum(properties.value(QStringLiteral("RefNum")).toString());
        if (form.Form_Load())
            ui::execModal(form);
    });
    // Made anew at each opening: what one opening was given never stands in the next.
    core::screens().add(QStringLiteral("frmChart_XZ"), [](QWidget *parent, const core::ScreenProperties &properties) {
        frmChart_XZ form(parent);
        form.setProcedureID(properties.value(QStringLiteral("ProcedureID")).toString());
        form.setProcedureName(properties.value(QStringLiteral("ProcedureName")).toString());
        form.setRefNum(properties.value(QStringLiteral("RefNum")).toString());
        // The screen is shown only when loading succeeded; frmChart_XZ reports its own loading
        // errors and returns false.
        if (form.Form_Load())
            ui::execModal(form);
    });
}

} // namespace surgical_memo
