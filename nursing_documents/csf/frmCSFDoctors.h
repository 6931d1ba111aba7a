#pragma once

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace nursing_documents {

// "Search Doctors": up to two doctors for the insurer's claim signature form, printed as a blank
// template (Mode 1) or completed for the current patient's admission (Mode 2). A doctor without a
// valid accreditation is warned of and still printed. The form stores nothing.
class frmCSFDoctors : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(int Mode READ Mode WRITE setMode)

public:
    explicit frmCSFDoctors(QWidget *parent = nullptr);

    int Mode() const { return m_mode; }
    void setMode(int mode) { m_mode = mode; }

public Q_SLOTS:
    void cmdReqDoc_Click(int Index);
    void cmdPrint_Click();
    void cmdClose_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void LookUpDoctorCode(int Index);
    // The look-up of the code as criteria and the accreditation check, for both ways of looking up.
    void lookUp(int Index);
    void checkAccreditation(int Index, const QString &doctorCode);
    QString accreditationNumber(int Index);

    std::array<QLineEdit *, 2> txtRequestingDoctorCode{};
    std::array<QLineEdit *, 2> txtRequestingDoctor{};
    std::array<QToolButton *, 2> cmdReqDoc{};
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdClose = nullptr;

    int m_mode = 0;
};

} // namespace nursing_documents
