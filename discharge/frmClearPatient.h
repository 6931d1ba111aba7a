#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace discharge {

struct NoticePatient;

// "Clear Patient": one discharge notice with its patient; the operating room clears the patient for
// discharge with its remarks, as the signed-in user. A notice already cleared shows its clearing, read
// only.
class frmClearPatient : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString IdNum READ IdNum WRITE setIdNum)

public:
    explicit frmClearPatient(QWidget *parent = nullptr);

    // The admission whose notice the window shows; set by the opener, it reads back as nothing.
    QString IdNum() const { return {}; }
    void setIdNum(const QString &v) { m_idNum = v; }

    void Form_Load();
    void cmdSave_Click();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();
    void fill(const NoticePatient &n);

    QString m_idNum;
    bool m_loaded = false;

    QLineEdit *txtSname;
    QLineEdit *txtFname;
    QLineEdit *txtMname;
    QLineEdit *txtHospNo;
    QLineEdit *txtAdmNo;
    QLineEdit *txtAdmDate;
    QLineEdit *txtRoomNo;
    QLineEdit *txtDoctor;
    QLineEdit *txtNoticeDate;
    QLineEdit *txtOrderDate;
    QLineEdit *txtDischargeNurse;
    QPlainTextEdit *txtRemarks;
    QLineEdit *txtClearDate;
    QLineEdit *txtClearedBy;
    QPlainTextEdit *txtClearRemarks;
    QPushButton *cmdSave;
    QPushButton *cmdIgnore;
};

} // namespace discharge
