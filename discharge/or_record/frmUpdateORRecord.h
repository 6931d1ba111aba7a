/*
 * Declares a tabbed dialog whose widgets hold the record being edited, with a few flags and
 * remembered values beside them. The public methods answer the user's clicks and lookups, while
 * the private ones split building, loading, checking and closing into steps. Those steps share the
 * widget pointers, which start as null, so the controls have to be created before layout, signals
 * or loading can touch them. entry() gathers the result into one ORRecordEntry.
 */
#pragma once

#include <QDateTime>
#include <QDialog>
#include <array>

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimeEdit;

namespace discharge {

// A forward declaration is enough to declare entry() returning it by value, but code that defines
// or calls entry() needs the full type.
struct ORRecordEntry;

// "Update Operation Room Record ( Result Entry )": the discharge record of the current patient's
// out-patient or emergency visit (CurrentPatient's HospNum and IdNum): discharge date and time,
// services, doctors, diagnoses, findings, complaints, referral and remarks. It loads the visit when it
// opens and after Past Consultations, and nowhere else, so what is typed survives every dialog.
// However it closes, CurrentPatient goes back to the patient list's selected row.
class frmUpdateORRecord : public QDialog
{
    Q_OBJECT

public:
    explicit frmUpdateORRecord(QWidget *parent = nullptr);

    void LoadORRecord();
    void optPatient_Click(int index);
    void optERClass_Click(int index);
    // The discharge date as typed; false (and the field emptied) when it is refused.
    bool mskDcrDate_Validate();
    void lookUpDoctor(int row);
    void lookUpService(int row);
    void lookUpICD(int row);
    void lookUpChiefComplaint(int row);
    void cmdSearchDiet_Click();
    void cmdPastConsultations_Click();
    void cmdSave_Click();
    void cmdExit_Click();

    // QDialog sends accept(), reject(), Escape and the closing of a visible window through done(),
    // so an override here covers all these exits.
    void done(int result) override;


protected:
    // Qt calls this just for objects on which the filter was installed; returning true stops the
    // event from reaching the watched widget.
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Qt can deliver this more than once in a dialog's life, for example when it is hidden and
    // shown again.
    void showEvent(QShowEvent *event) override;

private:
    void createControls();
    void buildLayout();
    void connectSignals();

    void applyClientLayout();
    void resetScreen();
    void placeConditionFrame();
    void loadVisit();
    void loadEmergencyRecord();
    void loadHistory();
    void loadPatient();

    void selectPatient(int index);
    void selectERClass(int index);
    // Both texts default to null strings, so setReferral(false) passes no reason and no
    // destination.
    void setReferral(bool enabled, const QString &reason = {}, const QString &referredTo = {});
    void showDischargeFields(bool shown);
    bool dischargeDateEmpty() const;
    QDateTime typedDischarge() const;
    bool noDischargeDate() const;
    ORRecordEntry entry(const QString &userId) const;
    bool passesChecks();
    bool hasPendingRequests();
    void closeWorkingScreens();
    void restoreListPatient();
    void moveOn(QWidget *from);

    bool m_shown = false;
    bool m_loadedForAdmission = false;
    bool m_checkingDate = false;
    // A default QDateTime is invalid, so until it is assigned it can be told apart from a real
    // discharge time.
    QDateTime m_loadedDischarge;
    QString m_openedHospNum;
    QString m_openedIdNum;

    std::array<QLabel *, 3> lblPatientName{};
    QLabel *lblHospitalNo = nullptr;
    QLabel *lblAdmissionNo = nullptr;
    QLabel *lblERNo = nullptr;
    std::array<QLabel *, 2> lblBirthDate{};
    std::array<QRadioButton *, 2> optSex{};
    std::array<QRadioButton *, 2> optType{};
    QPushButton *cmdPastConsultations = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdExit = nullptr;
    QTabWidget *tabERRecord = nullptr;

    QDateEdit *dtpAdmDate = nullptr;
    QTimeEdit *dtpAdmTime = nullptr;
    QLabel *lblDcrDate = nullptr;
    // A line edit can be blank or hold half a date, which a QDateEdit can't; the time beside it is
    // a QTimeEdit and has no blank state.
    QLineEdit *mskDcrDate = nullptr;
    QLabel *lblDcrTime = nullptr;
    QTimeEdit *dtpDcrTime = nullptr;
    QGroupBox *fraPatientType = nullptr;
    std::array<QRadioButton *, 6> optPatient{};
    // A button group is exclusive by default, and its checkedId() is -1 while nothing is chosen.
    QButtonGroup *grpPatient = nullptr;
    QGroupBox *fraERClassification = nullptr;
    std::array<QRadioButton *, 14> optERClass{};
    QButtonGroup *grpERClass = nullptr;
    QGroupBox *fraERClass = nullptr;
    // Check boxes are independent, so several can be ticked together, unlike the 14 radio buttons
    // of optERClass.
    std::array<QCheckBox *, 13> chkERClass{};
    QGroupBox *fraCondition = nullptr;
    std::array<QRadioButton *, 3> optCondition{};
    QButtonGroup *grpCondition = nullptr;
    QGroupBox *fraReason = nullptr;
    QPlainTextEdit *txtReasonofReferral = nullptr;
    QGroupBox *fraReferredTo = nullptr;
    QLineEdit *txtReferredTo = nullptr;
    QPushButton *cmdSearchReferral = nullptr;
    QDateEdit *dtpDateTransferred = nullptr;
    QTimeEdit *dtpTimeTransferred = nullptr;
    // Ten edits share five buttons, so a button index of 0 to 4 does not cover the edits by
    // itself; std::array's operator[] does not check bounds.
    std::array<QLineEdit *, 10> txtService{};
    std::array<QPushButton *, 5> cmdService{};
    std::array<QLineEdit *, 10> txtDoctor{};
    std::array<QPushButton *, 5> cmdSearch{};

    QPlainTextEdit *txtFindings = nullptr;
    QPlainTextEdit *txtMedications = nullptr;
    std::array<QLineEdit *, 10> txtICDCode{};
    std::array<QPushButton *, 5> cmdICD{};
    QLineEdit *txtDietID = nullptr;
    QLineEdit *txtDietName = nullptr;
    QPushButton *cmdSearchDiet = nullptr;
    QLineEdit *txtDietRemarks = nullptr;
    QPlainTextEdit *txtRemarks = nullptr;
    // Edits, labels and buttons are three each here, so one index from 0 to 2 fits all three
    // arrays.
    std::array<QLineEdit *, 3> txtChiefID{};
    std::array<QLabel *, 3> lblChiefID{};
    std::array<QPushButton *, 3> cmdChiefIDSearch{};
    QPlainTextEdit *txtChiefComplaints = nullptr;
    QPlainTextEdit *txtBriefHistory = nullptr;
};

} // namespace discharge
