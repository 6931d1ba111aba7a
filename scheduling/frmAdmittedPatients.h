#pragma once

#include <QDialog>
#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace controls {
class FlexGrid;
}

namespace scheduling {

// "Admitted Patients w/ Scheduled Operation": the confirmed schedules of patients booked before their
// admission, each tagged "Checked?" by a validated user once the operating room has taken note.
class frmAdmittedPatients : public QDialog
{
    Q_OBJECT

public:
    explicit frmAdmittedPatients(QWidget *parent = nullptr);

private Q_SLOTS:
    void cmdSearch_Click();
    void mshflexAdmitted_Click();
    void mshflexAdmitted_EnterCell();
    void cmdPending_Click(int index);

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();
    void prepareList();
    void tagChecked();

    QLabel *Label1 = nullptr;
    QComboBox *cboBySearch = nullptr;
    QLineEdit *txtSearch = nullptr;
    QPushButton *cmdSearch = nullptr;
    QGroupBox *fraPendingRequest = nullptr;
    controls::FlexGrid *mshflexAdmitted = nullptr;
    QLabel *lblInstructions = nullptr;
    QLabel *lbl1 = nullptr;
    QLabel *lblRecNum = nullptr;
    std::array<QPushButton *, 3> cmdPending{}; // 1 "Checked?", 2 "Exit"
};

} // namespace scheduling
