#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace core {

// The transaction user's signature before a screen writes in a person's name. The caller sets the
// session's PostOrCancel (1: a cancellation with its reason) and shows one new dialog modally; afterwards
// ValidatedUserID (empty: cancelled or refused), ValidatedUserName and, after a cancellation,
// ValidationRemarks hold the outcome. PostOrCancel is 0 again once the dialog has closed.
class frmTransaction_UserValidation : public QDialog
{
    Q_OBJECT

public:
    explicit frmTransaction_UserValidation(QWidget *parent = nullptr);

    void done(int result) override;

    // The access code the validated user typed, enciphered as the database checks it; empty unless
    // the last OK validated. A write made in the signer's own name hands it to the procedure.
    QString encipheredAccessCode() const { return m_encipheredCode; }

private Q_SLOTS:
    void cmdOK_Click();
    void Command1_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();
    bool checkUserAccess();

    QLabel *lblTitle = nullptr;
    QLabel *lblSubTitle = nullptr;
    QLineEdit *txtUserID = nullptr;
    QLineEdit *txtAccessCode = nullptr;
    QPushButton *cmdOK = nullptr;
    QGroupBox *fraReason = nullptr;
    QPlainTextEdit *txtRemarks = nullptr;
    QToolButton *Command1 = nullptr;

    int m_postOrCancel = 0;
    QString m_encipheredCode;
};

} // namespace core
