#pragma once

#include <QGroupBox>
#include <QString>
#include <array>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace scheduling {

// "OR Schedule Entry": the day board's booking for a patient not admitted yet, looked up in the patient
// master or only named, booked under a validated transaction user. The board reads its day again on
// scheduled().
class ToBeAdmittedPanel : public QGroupBox
{
    Q_OBJECT

public:
    explicit ToBeAdmittedPanel(QWidget *parent = nullptr);

    void LoadPatientClasses();
    // Hides the patient-class row where the hospital does not use it.
    void setPatientClassShown(bool shown);
    // Opens a fresh entry.
    void open();

Q_SIGNALS:
    void scheduled();

private Q_SLOTS:
    void Command1_Click();
    void cmdProc_Click();
    void cmdDoctor_Click(int which);
    void cboStartTime_Validate(int index);
    void cmdAdmittedOption_Click(int index);

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    // Minutes from start to end on the schedule date, negative for an earlier end. Throws on unreadable text.
    int minutes() const;
    void save();

    std::array<QLineEdit *, 7> txtAdmitted{};
    QPushButton *Command1 = nullptr;
    QPushButton *cmdProc = nullptr;
    QPushButton *cmdDoctor1 = nullptr;
    QPushButton *cmdDoctor2 = nullptr;
    QLabel *lblPatientClass = nullptr;
    QComboBox *cboPatientClass = nullptr;
    QComboBox *cboAdmitted = nullptr;
    QDateEdit *dtpAdmitted = nullptr;
    QLineEdit *txtAge = nullptr;
    std::array<QRadioButton *, 2> optSex{};
    std::array<QComboBox *, 2> cboStartTime{};
    QLabel *lblLength = nullptr; // lblSchedule(35)
    std::array<QPushButton *, 2> cmdAdmittedOption{};

    QString ToBeAdmittedHospNum;
    bool m_patientClassShown = true;
};

} // namespace scheduling
