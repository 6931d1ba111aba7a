#pragma once

#include "ExamPicker.h"

namespace exam_pickers {

// What a department's picker does differently from the others.
struct PickerRules
{
    QString formName;
    // The catalogue whose RateF prices a patient of rate class "F"; empty for a picker without the
    // rate-class step.
    QString rateFTable;
    QString rateFKey;
    bool priced = true;        // audiometry prices nothing
    bool writesStat = true;    // audiometry leaves STAT empty
    bool writesDoctors = true; // the heart station leaves the requesting doctor and on-call empty
    // Close puts the chart's other-departments item back unticked itself.
    bool closePutsBackOthers = false;
    // The CT scan's: at WYR a patient whose CT charges are on cash basis may order unrestricted exams only.
    bool cashBasisRestriction = false;
    // Neurology's window: centred, with a title-bar close box.
    bool closeBox = false;
};

const QList<PickerRules> &pickerRules();
const PickerRules *pickerRules(const QString &formName);

// A department's exam picker. A tick checks the exam, takes its remarks, prices it and adds its line to
// the basket; an untick takes the line out again. A refused or failed tick is taken back at once.
class DepartmentExamPicker : public orders::ExamPicker
{
    Q_OBJECT

public:
    DepartmentExamPicker(const orders::ExamPickerDesign &design, const PickerRules &rules, QWidget *parent = nullptr);

    const PickerRules &rules() const { return m_rules; }

    // The close box (neurology) and Esc end the picker as "&Close" does.
    void reject() override;

protected:
    void closeClicked() override;
    void showEvent(QShowEvent *event) override;

private:
    void lstList_Click(int row);
    void runClick(int row);
    bool CheckExamInOrders() const;
    void RemoveExamFromOrders();
    bool restrictedForCashBasis(const QString &code);
    QString examAmount(const QString &department, const QString &code);
    void untick(int row);

    PickerRules m_rules;
    // The text of the item last clicked, blanks and all: it finds the item's line in the basket.
    QString m_itemText;
    bool m_running = false;
};

} // namespace exam_pickers
