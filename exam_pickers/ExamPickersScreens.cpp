#include "ExamPickersScreens.h"

#include "DepartmentExamPicker.h"
#include "ExamScreens.h"

namespace exam_pickers {

void registerExamPickersScreens()
{
    for (const PickerRules &rules : pickerRules())
        if (const orders::ExamPickerDesign *design = orders::examPickerDesign(rules.formName))
            orders::examScreens().addPicker(rules.formName, [design, rules](QWidget *parent) {
                return new DepartmentExamPicker(*design, rules, parent);
            });
}

} // namespace exam_pickers
