#include "ExamPickersScreens.h"

#include "MessageBox.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "frmReprintLabForm.h"

namespace exam_pickers {

void registerExamPickersScreens()
{
    core::screens().add(QStringLiteral("frmReprintLabForm"), [](QWidget *parent, const core::ScreenProperties &properties) {
        frmReprintLabForm form(parent);
        form.setPxName(properties.value(QStringLiteral("PxName")).toString());
        form.setSetIDNum(properties.value(QStringLiteral("SetIDNum")).toString());
        form.loadList();
        ui::execModal(form);
    });
}

} // namespace exam_pickers
