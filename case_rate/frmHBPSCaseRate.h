#pragma once

#include <QDateTime>
#include <QDialog>
#include <QElapsedTimer>
#include <QList>
#include <array>
#include <memory>
#include <optional>

class QCheckBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTimeEdit;
class QTimer;

namespace controls {
class FlexGrid;
}

namespace discharge {
struct DischargeNotice;
struct DischargeOrder;
}

namespace case_rate {

class CaseRateOrderActions;
class FinalDiagnosisGrid;
class ProfessionalFeeGrids;

// "Discharge Order" in case-rate mode: the ward's discharge order to billing for the insurer's case
// rates. It opens on the admission's saved order, whose record status decides what may be done, serves
// a doctor apart from the ward when the station asks doctors to sign, keeps the billing checklist and
// closes by itself once billing has forwarded the processing sheet.
class frmHBPSCaseRate : public QDialog
{
    Q_OBJECT
    friend class CaseRateOrderActions;
    Q_PROPERTY(QString IdNum READ IdNum WRITE setIdNum)
    Q_PROPERTY(QString PName READ PName WRITE setPName)
    Q_PROPERTY(QString HospNum READ HospNum WRITE setHospNum)
    Q_PROPERTY(QString InOut READ InOut WRITE setInOut)
    Q_PROPERTY(QString AttendingDoctorCode READ AttendingDoctorCode WRITE setAttendingDoctorCode)

public:
    explicit frmHBPSCaseRate(QWidget *parent = nullptr);
    ~frmHBPSCaseRate() override;

    QString IdNum() const { return m_idNum; }
    void setIdNum(const QString &v) { m_idNum = v.trimmed(); }
    QString PName() const { return m_patientName; }
    void setPName(const QString &v) { m_patientName = v.trimmed(); }
    QString HospNum() const { return m_hospNum; }
    void setHospNum(const QString &v) { m_hospNum = v; }
    QString InOut() const { return m_inOut; }
    void setInOut(const QString &v) { m_inOut = v; }
    QString AttendingDoctorCode() const { return m_attendingDoctorCode; }
    void setAttendingDoctorCode(const QString &v) { m_attendingDoctorCode = v; }

    bool NoticeFound() const { return m_noticeFound; }
    QString NoticeStatus() const { return m_noticeStatus; }
    bool DoctorMode() const { return m_doctorMode; }
    bool DoctorEditWindow() const { return m_doctorEditWindow; }
    bool OneDayStayOverride() const { return m_oneDayStayOverride; }

    // Reads the admission's order and sets the actions and fields from it; True when there is one.
    bool Check_Notice();
    void LoadBillingCheckList();
    void LoadProfessionalFees();
    // A fee grid's total amount.
    static qint32 ComputeTotalPF(const controls::FlexGrid &grid);
    void flxDx_Click(controls::FlexGrid &grid, QLineEdit &box);
    // The professional fees of the rows tagged first and second case rate; 0 while none is tagged.
    qint32 FirstCaseRatePF() const { return m_firstCaseRatePF; }
    qint32 SecondCaseRatePF() const { return m_secondCaseRatePF; }

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void Form_Load();
    void applyModuleSwitches();
    void startNewOrder();
    void applyDoctorMode();
    void fill(const discharge::DischargeNotice &n);
    void setButtons(const QString &status);
    void setOperationFields(bool withOperation);
    void setDateBounds(QDateEdit *picker);
    void optWithOperation_Click(int index);
    void tmrServerDateTime_Timer();
    void Timer1_Timer();
    void Form_KeyDown_F2();
    void Command1_Click(int index);
    void cmdRevoke_Click();
    void cmdCommon_Click();
    void mshFlexCheckList_Click(int row);
    void showCheckListStatus(int row, const QString &status);
    // Runs a read of a handler; a failure shows the common error box and stops the clock, whose box
    // would otherwise come back every second.
    template<class Action>
    bool guarded(Action &&action);

    QString m_idNum;
    QString m_patientName;
    QString m_hospNum;
    QString m_inOut;
    QString m_attendingDoctorCode;
    bool m_noticeFound = false;
    QString m_noticeStatus;
    bool m_doctorMode = false;
    bool m_doctorEditWindow = false;
    bool m_oneDayStayOverride = false;
    bool m_shown = false;
    qint32 m_firstCaseRatePF = 0;
    qint32 m_secondCaseRatePF = 0;
    ProfessionalFeeGrids *m_fees = nullptr;
    FinalDiagnosisGrid *m_diagnoses = nullptr;
    std::unique_ptr<CaseRateOrderActions> m_actions;
    bool m_loading = false;

    QGroupBox *fraOldDiagnosis;
    QPlainTextEdit *txtMedDiagnosis;
    QGroupBox *fraOldPF;
    QLabel *lblMed;
    QPlainTextEdit *txtMedicalFees;
    QGroupBox *fraDcrInfo;
    QDateEdit *dtpOrder;
    QTimeEdit *dtpOrderTime;
    QLabel *lblAuto;
    QDateEdit *dtpBill;
    QGroupBox *fraRemarks;
    QPlainTextEdit *txtRemarks;
    QGroupBox *fraCheckList;
    QTableWidget *mshFlexCheckList;
    std::array<QLabel *, 4> lblMessage{};
    std::array<QLabel *, 2> imgLegend{};
    QGroupBox *fraOperationZOVA;
    QLabel *lblWOperation;
    std::array<QRadioButton *, 2> optWithOperation{};
    QCheckBox *chkNoOperation;
    QPlainTextEdit *txtOperation;
    QDateEdit *dtpOperation;
    QTimeEdit *dtpOperTime;
    QGroupBox *fraICDDiagnosis;
    controls::FlexGrid *mshflxICD;
    QPushButton *cmdICDSearch;
    std::array<QLabel *, 3> lblLegend{};
    QFrame *shpLegend;
    QLabel *lblNote;
    std::array<QLabel *, 2> Label12{};
    QLabel *lblHF;
    QLabel *lblPF;
    QLabel *lblTotalPHICLegend;
    QPushButton *cmdCommon;
    QGroupBox *fraGridPF;
    QLabel *lblCase1;
    controls::FlexGrid *flxCaseRate1Dr;
    QLineEdit *txtCase1Dr;
    QLabel *lblcase2;
    controls::FlexGrid *flxCaseRate2Dr;
    QLineEdit *txtCase2Dr;
    QLabel *Label13;
    controls::FlexGrid *mshflxPF;
    QLineEdit *txtEntry;
    std::array<QLabel *, 5> lblRoles{};
    QLabel *Label5;
    QPushButton *cmdResetDoctors;
    QGroupBox *fraNewOR;
    controls::FlexGrid *flxRVS;
    QLineEdit *txtOREntry;
    std::array<QPushButton *, 3> Command1{};
    QPushButton *cmdRevoke;
    QLabel *lblServerDateTime;
    std::array<QLabel *, 6> StatusBar1{};
    QTimer *tmrServerDateTime;
    // Since the window last read the server's clock: an activation a moment after shows that reading.
    QElapsedTimer m_clockRead;
    void showServerClock(bool fresh);
    QTimer *Timer1;
};

} // namespace case_rate
