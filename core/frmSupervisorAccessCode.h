#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace core {

// A supervisor's second signature on a cancellation: one new dialog per showing, shown modally.
// Afterwards SupervisorID is the approving supervisor (empty: not approved), with SupervisorName and
// SupervisorRemarks ("Allowed "); the transaction user's values are left as they were.
class frmSupervisorAccessCode : public QDialog
{
    Q_OBJECT

public:
    explicit frmSupervisorAccessCode(QWidget *parent = nullptr);

    void reject() override;

private Q_SLOTS:
    void cmdOption_Click(int index);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();
    void approve();
    void refuse(const QString &message);

    QLabel *lblTitle = nullptr;
    QLabel *lblSubTitle = nullptr;
    QLineEdit *txtUserID = nullptr;
    QLineEdit *txtAccessCode = nullptr;
    QPushButton *cmdOption[2] = {};
};

} // namespace core
