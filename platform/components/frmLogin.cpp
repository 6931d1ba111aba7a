/*
 * Shows a modal-style sign-in dialog that collects a user code and an access code and leaves the
 * decision to a callback set by its owner. OK, or Enter in the access code field, passes the entry
 * to that callback, and the answer decides whether the dialog closes, lets the user try again or
 * uses up an attempt. The owner sets the callback, the attempts and the texts before showing the
 * window, and can read the entry from it afterwards.
 */
#include "frmLogin.h"

#include "MessageBox.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace components {

// The order matters: the layout and the connections use the widgets that createControls makes, and
// the focus is set last.
frmLogin::frmLogin(QWidget *parent) : QDialog(parent)
{
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

void frmLogin::createControls()
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Sign In"));
    lblHeading = new QLabel(QStringLiteral("Please sign in with your user code and access code."), this);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    lblDatabase = new QLabel(this);
    lblDatabase->setObjectName(QStringLiteral("lblDatabase"));
    txtUserID = new QLineEdit(this);
    txtUserID->setObjectName(QStringLiteral("txtUserID"));
    txtAccessCode = new QLineEdit(this);
    txtAccessCode->setObjectName(QStringLiteral("txtAccessCode"));
    txtAccessCode->setEchoMode(QLineEdit::Password);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // The fields answer Enter themselves; a default button would also take it, so Enter after the
    // user code would count as a failed attempt and Enter after the access code as two.
    cmdOK->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
}

void frmLogin::buildLayout()
{
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("User Code:"), txtUserID);
    fields->addRow(QStringLiteral("Access Code:"), txtAccessCode);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblHeading);
    layout->addLayout(fields);
    layout->addWidget(lblDatabase);
    layout->addLayout(buttons);
}

void frmLogin::connectSignals()
{
    connect(txtUserID, &QLineEdit::returnPressed, this, &frmLogin::txtUserID_ReturnPressed);
    connect(txtAccessCode, &QLineEdit::returnPressed, this, &frmLogin::cmdOK_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmLogin::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLogin::reject);
}

void frmLogin::loadLookups()
{
    txtUserID->setFocus();
}

// Moves the focus away from the user code, where the constructor put it, since that field can no
// longer be edited. The code still goes to the check as part of the entry.
void frmLogin::setFixedUser(const QString &userCode)
{
    txtUserID->setText(userCode);
    txtUserID->setReadOnly(true);
    txtAccessCode->setFocus();
}

void frmLogin::setHeading(const QString &heading)
{
    lblHeading->setText(heading);
}

void frmLogin::setDatabaseName(const QString &name)
{
    lblDatabase->setText(QStringLiteral("Database: ") + name);
}

SignInEntry frmLogin::entry() const
{
    return {txtUserID->text(), txtAccessCode->text()};
}

void frmLogin::txtUserID_ReturnPressed()
{
    txtAccessCode->setFocus();
}

void frmLogin::cmdOK_Click()
{
    // A blank user code is turned away before the check runs, so it costs no attempt. Trimming
    // serves this test alone; entry() passes on the text as typed.
    if (txtUserID->text().trimmed().isEmpty()) {
        ui::showMessage(this, QStringLiteral("Please enter your user code."), QStringLiteral("Notification"));
        txtUserID->setFocus();
        return;
    }
    // With no check set, the answer is Refused, so a window that was not set up cannot accept
    // anyone.
    const SignInAnswer answer = m_check ? m_check(entry()) : SignInAnswer::Refused;
    if (answer == SignInAnswer::Accepted) {
        accept();
        return;
    }
    txtAccessCode->clear();
    txtAccessCode->setFocus();
    // Failed means the check gave no verdict: the access code is cleared for another try, but no
    // message is shown here and no attempt is used up.
    if (answer == SignInAnswer::Failed)
        return;
    if (!m_refusalMessage.isEmpty())
        ui::showMessage(this, m_refusalMessage, QStringLiteral("Notification"));
    // Counts down after the message, so the last refusal is still explained before the window
    // closes. With 3 attempts, the first two refusals leave 2 and 1, and the third reaches 0 and
    // rejects.
    if (--m_attemptsLeft <= 0)
        reject();
}

} // namespace components
