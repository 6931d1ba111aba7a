#include "OperativeRecordScreens.h"

#include "MessageBox.h"
#include "ScreenRegistry.h"
#include "frmChart.h"

namespace operative_record {

void registerOperativeRecordScreens()
{
    core::screens().add(QStringLiteral("frmChart"), [](QWidget *parent, const core::ScreenProperties &properties) {
        frmChart form(parent);
        form.setProcedureID(properties.value(QStringLiteral("ProcedureID")).toString());
        form.setProcedureName(properties.value(QStringLiteral("ProcedureName")).toString());
        form.setRefNum(properties.value(QStringLiteral("RefNum")).toString());
        if (form.Form_Load())
            ui::execModal(form);
    });
}

} // namespace operative_record
