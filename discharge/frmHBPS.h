#pragma once

#include <QDateTime>
#include <QDialog>
#include <array>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;
class QTimer;

namespace discharge {

struct DischargeNotice;

// "Discharge Order": the ward's order to billing that the chart's patient is to be discharged, sent as
// the final notice or revoked; it shows how far billing has taken the notice and closes by itself once
// the processing sheet has been forwarded.
class frmHBPS : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString IdNum READ IdNum WRITE setIdNum)
    Q_PROPERTY(QString HospNum READ HospNum WRITE setHospNum)
    Q_PROPERTY(QString PName READ PName WRITE setPName)
    Q_PROPERTY(QString InOut READ InOut WRITE setInOut)

public:
    explicit frmHBPS(QWidget *parent = nullptr);

    QString IdNum() const { return m_idNum; }
    void setIdNum(const QString &v) { m_idNum = v; }
    QString HospNum() const { return m_hospNum; }
    void setHospNum(const QString &v) { m_hospNum = v; }
    QString PName() const { return m_patientName; }
    void setPName(const QString &v) { m_patientName = v; }
    QString InOut() const { return m_inOut; }
    void setInOut(const QString &v) { m_inOut = v; }

    // The status of the last load; empty while no notice was found.
    QString LoadedStatus() const { return m_loadedStatus; }

    void Form_Load();
    bool LoadDischargeStatus();
    void Command1_Click(int index);
    void cmdRevoke_Click();
    void Timer1_Timer();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool isInpatient() const;
    void loadPatientRecord();
    QDateTime admissionDate() const;
    QDateTime billingDate() const;
    void refreshPatientRecord();
    void setButtons(const QString &status);
    void setDateLimits();
    void optWithOperation_Click(int index);
    void fill(const DischargeNotice &n);

    QString m_idNum;
    QString m_hospNum;
    QString m_patientName;
    QString m_inOut;
    QString m_loadedStatus;
    bool m_shown = false;
    bool m_loading = false;

    QDateEdit *dtpOrder;
    QTimeEdit *dtpOrderTime;
    QDateEdit *dtpBill;
    std::array<QRadioButton *, 2> optWithOperation{};
    QDateEdit *dtpOperation;
    QTimeEdit *dtpOperTime;
    QLineEdit *txtOperation;
    QPlainTextEdit *txtMedDiagnosis;
    QPlainTextEdit *txtMedicalFees;
    QPlainTextEdit *txtRemarks;
    std::array<QPushButton *, 3> Command1{};
    QPushButton *cmdRevoke;
    std::array<QLabel *, 6> StatusBar1{};
    QTimer *Timer1;
};

} // namespace discharge
