#pragma once

#include <QDialog>
#include <QString>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace controls {
class FlexGrid;
}

namespace operative_record {

// "Update Patient Operating Procedure": the operations of one patient, and the way into their records.
// The main window hands it the selected admission (txtId) and hospital number (txtHospNum).
class frmPatientIndex : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString txtId READ admissionNumber WRITE setAdmissionNumber)
    Q_PROPERTY(QString txtHospNum READ hospitalNumber WRITE setHospitalNumber)

public:
    explicit frmPatientIndex(QWidget *parent = nullptr);

    QString admissionNumber() const;
    void setAdmissionNumber(const QString &idNum);
    QString hospitalNumber() const;
    void setHospitalNumber(const QString &hospNum);

    // Loads the patient named in the hospital-number box and the patient's operations; sets `cancel`
    // when nothing could be loaded and otherwise leaves it as it came.
    void txtHospNum_Validate(bool &cancel);

public Q_SLOTS:
    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private Q_SLOTS:
    // Opens the record of the list's current row in the record screen the hospital uses.
    void grdAdmissionList_DblClick();
    void cmdNew_Click();
    void cmdRefresh_Click();
    void Command1_Click();

private:
    void createControls();
    void clearHeader();
    void loadPatient(bool &cancel);
    void loadList();
    void checkAdmission();
    void showRecordScreen(bool listed, int row);
    QString listCell(int row, int column) const;

    QLineEdit *txtHospNum = nullptr;
    QLineEdit *txtPatientName = nullptr;
    std::array<QLineEdit *, 3> txtAddress{};
    QLineEdit *txtBirthDate = nullptr;
    QLineEdit *txtAge = nullptr;
    QLineEdit *txtSex = nullptr;
    QLineEdit *txtBloodType = nullptr;
    QLabel *Label3 = nullptr;
    QTabWidget *tabAdmissions = nullptr;
    controls::FlexGrid *grdAdmissionList = nullptr;
    controls::FlexGrid *grdUpdates = nullptr;
    QLineEdit *txtID = nullptr;
    QPushButton *cmdNew = nullptr;
    QPushButton *cmdClose = nullptr;
    QPushButton *cmdRefresh = nullptr;
    QPushButton *Command1 = nullptr;
};

} // namespace operative_record
