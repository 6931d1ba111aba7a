#pragma once

#include "PatientContext.h"

#include <QDialog>
#include <array>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace controls {
class FlexGrid;
}
namespace core {
class PatientCriteria;
}
namespace db {
class RepeatedReads;
}

namespace receivables {

// "Search Patient": the receivable update's own patient search among in-patients or out-patients, with
// billed accounts in blue and cash-basis patients in red. A choice of an account billing has not
// invoiced leaves its numbers and holder in the session's Recv values and the patient in chosen(); the
// patient list's current patient is left as it is. Owned by the receivable screen, which shows it
// modally and hides it between openings, so it opens again as the user left it.
class frmSearchRecievable : public QDialog
{
    Q_OBJECT

public:
    explicit frmSearchRecievable(QWidget *parent = nullptr);
    ~frmSearchRecievable() override;

    // The patient of the last choice: numbers, type, name, room, dates and account.
    const core::PatientContext &chosen() const { return m_chosen; }
    // The records the last choice read, for the load that follows it to read each of them once; taken
    // once, and only after a choice that closed the window.
    std::unique_ptr<db::RepeatedReads> takeChoiceReads();
    bool inPatientSelected() const;

    void SearchPatient();
    void ResetPatientList();
    // Colours the listed rows; `cashBasis` tells, by data row, which are charged on cash basis.
    void ColorizePatientList(const QList<bool> &cashBasis);
    // The choice of the list's current row (double-click, or Enter in the list).
    void ChoosePatient();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();
    void layOutList();

    std::array<QRadioButton *, 2> optPatientType{};
    core::PatientCriteria *m_criteria = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    controls::FlexGrid *MSHFlexList = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QLabel *lblMessage = nullptr;

    core::PatientContext m_chosen;
    std::unique_ptr<db::RepeatedReads> m_choiceReads;
};

} // namespace receivables
