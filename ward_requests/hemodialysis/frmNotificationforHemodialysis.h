#pragma once

#include "WardRequestContext.h"

#include <QDialog>
#include <array>
#include <memory>

class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;

namespace components {
class clsPatientSearch;
}

namespace controls {
class FlexGrid;
}

namespace ward_requests {

// "Notification for Hemodialysis": the ward's request to the hemodialysis unit to dialyse the chart's
// patient. Loads the patient by the type the patient list opened the chart with, the unit's access
// types and dialyzers, the station's notifications; sends one notification for the admission while
// none is pending, and revokes one the unit has not taken up.
class frmNotificationforHemodialysis : public QDialog
{
    Q_OBJECT

public:
    explicit frmNotificationforHemodialysis(QWidget *parent = nullptr);
    ~frmNotificationforHemodialysis() override;

    QString IdNum() const { return m_idNum; }
    void setIdNum(const QString &idNum) { m_idNum = idNum; }
    QString HospNum() const { return m_hospNum; }
    void setHospNum(const QString &hospNum) { m_hospNum = hospNum; }
    // The chart's admission by value: its numbers and the patient list's type when it opened the chart.
    void openFor(const WardRequestContext &context);

    void Get_AccessType();
    void Load_HemoPatient(const QString &idNum);
    void Search_Dialyzers();
    void Load_HemoRequests();
    // True when a notification of the admission is pending, after telling the user; a failure shows the
    // error box and answers false.
    bool Check_PendingHemoNotification(const QString &idNum);
    bool isExpanded() const { return m_expanded; }

    void cmdOption_Click(int index);
    void cmdList_Click();
    void cmdDialyzer_Click();
    void mshflexDialyzer_Click();
    void mshflexLsitHemodialysis_DblClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();

    void Form_Load();
    void closeLater();
    components::clsPatientSearch &patientSearch();
    void showPatient(const QString &last, const QString &first, const QString &middle, const QDate &birthDate,
                     const QString &sex);
    void lookUpDoctor(std::array<QLineEdit *, 2> &boxes);
    void save();
    QStringList notificationValues(const QString &userId) const;
    void hideDialyzers();

    std::array<QLabel *, 9> lblInfo{};
    std::array<QLabel *, 9> lblData{};
    QDateEdit *dtpHemoDate = nullptr;
    QTimeEdit *dtpHemoTime = nullptr;
    QComboBox *cboDuration = nullptr;
    QComboBox *cboAccessType = nullptr;
    std::array<QLineEdit *, 2> txtDialyzer{};
    QPushButton *cmdDialyzer = nullptr;
    std::array<QLineEdit *, 2> txtConsultant{};
    QPushButton *cmdConsultant = nullptr;
    std::array<QLineEdit *, 2> txtResident{};
    QPushButton *cmdResident = nullptr;
    QLineEdit *txtDiagnosis = nullptr;
    QComboBox *cboDialyzate = nullptr;
    QComboBox *cboHeparin = nullptr;
    QLineEdit *txtPS = nullptr;
    QPlainTextEdit *txtOthers = nullptr;
    std::array<QRadioButton *, 2> optTransaction{};
    std::array<QRadioButton *, 4> optTreatment{};
    std::array<QRadioButton *, 3> optLevel{};
    QComboBox *cboBFR = nullptr;
    QComboBox *cboDFR = nullptr;
    std::array<QPushButton *, 2> cmdOption{};
    QPushButton *cmdList = nullptr;
    QGroupBox *fraHemodialysis = nullptr;
    QFrame *Picture6 = nullptr;
    controls::FlexGrid *mshflexDialyzer = nullptr;
    QGroupBox *fraList = nullptr;
    controls::FlexGrid *mshflexLsitHemodialysis = nullptr;

    QString m_idNum;
    QString m_hospNum;
    int m_patientType = 0;
    bool m_loaded = false;
    bool m_expanded = false;
    std::unique_ptr<components::clsPatientSearch> m_ownSearch;
};

} // namespace ward_requests
