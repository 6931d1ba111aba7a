#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace core {

// Asks which doctor requested what is about to be saved: a catalogue doctor by code, or code "0" with a
// typed name. It cannot be cancelled; it closes only through OK with both boxes filled, and leaves the
// doctor in the session's RequestingDoctorCode and RequestingDoctorName (emptied each time it opens).
class frmRequestingDoctor : public QDialog
{
    Q_OBJECT

public:
    explicit frmRequestingDoctor(QWidget *parent = nullptr);

public Q_SLOTS:
    // No way out but OK.
    void reject() override {}

private Q_SLOTS:
    void cmdReqDoc_Click();
    void cmdOK_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();
    // Checks the code box as leaving it does; false keeps the focus where the user must act.
    bool checkCode();
    // The check, unless the code box holds the code that last passed it (a typed name is checked again).
    bool checkChangedCode();
    // Leaving the two boxes for a control that checks (not the search button, which passes the check on
    // to the control after it) asks for the check; it runs once the focus has moved, since a message
    // box cannot open inside the focus change.
    void onFocusChanged(QWidget *old, QWidget *now);
    void runPendingCheck();
    // Fills both boxes from the catalogue; false (after the message) when the code is not there.
    bool lookUpDoctor(const QString &code);

    QLineEdit *txtRequestingDoctorCode = nullptr; // txtRequestingDoctor(1)
    QLabel *lblDash = nullptr;
    QLineEdit *txtRequestingDoctorName = nullptr; // txtRequestingDoctor(0)
    QPushButton *cmdReqDoc = nullptr;
    QPushButton *cmdOK = nullptr;

    // The code box's text when its check last passed, so OK checks again only what changed since.
    QString m_checkedCode;
    bool m_checked = false;
    bool m_checkPending = false;
    bool m_checkOwed = false;
};

} // namespace core
