#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace core {

// The station log read back through its report: by transaction type or by user, over a period.
class frmUserLogs : public QDialog
{
    Q_OBJECT

public:
    explicit frmUserLogs(QWidget *parent = nullptr);

    // The report's code of a transaction type as the drop-down shows it, in any letter case; empty
    // for a text that is none of them.
    static QString transactionCode(const QString &text);

private Q_SLOTS:
    void optTransaction_Click();
    void optUser_Click();
    void lblSearch_Click();
    void cmdSearch_Click();
    void lblViewUser_Click();
    void lblClose_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();
    void showTransactionMode();
    void showUserMode();
    void showLogs(const QString &code, const QDateEdit *from, const QDateEdit *to, const QString &userCode);

    QLabel *lblHeading = nullptr;
    QRadioButton *optTransaction = nullptr;
    QRadioButton *optUser = nullptr;
    QGroupBox *fraTransaction = nullptr;
    QComboBox *cboTransactions = nullptr;
    QDateEdit *dtpTransactionFrom = nullptr;
    QDateEdit *dtpTransactionTo = nullptr;
    QPushButton *lblSearch = nullptr;
    QGroupBox *fraUser = nullptr;
    QLineEdit *txtEmployee = nullptr;
    QPushButton *cmdSearch = nullptr;
    QLineEdit *txtCode = nullptr;
    QDateEdit *dtpUserFrom = nullptr;
    QDateEdit *dtpUserTo = nullptr;
    QPushButton *lblViewUser = nullptr;
    QPushButton *lblClose = nullptr;
};

} // namespace core
