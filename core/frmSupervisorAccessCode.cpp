/*
 * Takes a supervisor's code and password, checks the login and then the approval right, and
 * records the approver in the session. The three supervisor values are emptied on construction and
 * filled together at the end of approve, just before the dialog accepts. A failed check goes
 * through refuse, which empties them, tells the user why and closes the dialog, so another try
 * needs a new one. Close and Escape end in reject, which empties them too.
 */
#include "frmSupervisorAccessCode.h"

#include "MessageBox.h"
#include "Session.h"
#include "ScreenRights.h"
#include "UserRights.h"
#include "dialog_frame.h"
#include "modGlobals.h"
#include "user_validation.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace core {

namespace {
const QString ApprovalRemarks = QStringLiteral("Allowed ");
// These values index both cmdOption and the captions in createControls, so the order must stay the
// same in all three places.
enum { OptionOK = 0, OptionClose = 1 };

void clearApproval()
{
    session().SupervisorID.clear();
    session().SupervisorName.clear();
    session().SupervisorRemarks.clear();
}
} // namespace

frmSupervisorAccessCode::frmSupervisorAccessCode(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

void frmSupervisorAccessCode::createControls()
{
    setObjectName(QStringLiteral("frmSupervisorAccessCode"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    lblTitle = new QLabel(QStringLiteral("Supervisor Access"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    makeHeading(lblTitle);
    lblSubTitle = new QLabel(QStringLiteral("Please sign in to validate user."), this);
    lblSubTitle->setObjectName(QStringLiteral("lblSubTitle"));
    const CodeFields codes = createCodeFields(this);
    txtUserID = codes.txtUserID;
    txtAccessCode = codes.txtAccessCode;
    const QString captions[2] = {QStringLiteral("OK"), QStringLiteral("Close")};
    for (int i = 0; i < 2; ++i) {
        cmdOption[i] = new QPushButton(captions[i], this);
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption_%1").arg(i));
        // Enter belongs to the fields; the dialog must not press a default button as well.
        cmdOption[i]->setAutoDefault(false);
    }
}

void frmSupervisorAccessCode::buildLayout()
{
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("User ID/Code"), txtUserID);
    fields->addRow(QStringLiteral("User Password"), txtAccessCode);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOption[OptionOK]);
    buttons->addWidget(cmdOption[OptionClose]);
    QVBoxLayout *inner = borderedLayout(this);
    inner->addWidget(lblTitle);
    inner->addWidget(lblSubTitle);
    inner->addLayout(fields);
    inner->addLayout(buttons);
    setTabOrder(txtUserID, txtAccessCode);
    setTabOrder(txtAccessCode, cmdOption[OptionOK]);
    setTabOrder(cmdOption[OptionOK], cmdOption[OptionClose]);
    setFixedSize(sizeHint().expandedTo(QSize(340, 0)));
}

void frmSupervisorAccessCode::connectSignals()
{
    // Enter in the password box does the same as the OK button; Enter in the user box has no
    // connection of its own.
    connect(txtAccessCode, &QLineEdit::returnPressed, this, &frmSupervisorAccessCode::approve);
    for (int i = 0; i < 2; ++i)
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
}

void frmSupervisorAccessCode::loadLookups()
{
    clearApproval();
    txtUserID->setFocus();
}

void frmSupervisorAccessCode::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centreOnScreen(this);
}

void frmSupervisorAccessCode::cmdOption_Click(int index)
{
    if (index == OptionOK)
        approve();
    else
        reject();
}

// The base class's reject is called because the approval is already emptied here; the override
// would just empty it again.
void frmSupervisorAccessCode::refuse(const QString &message)
{
    clearApproval();
    ui::showMessage(this, message, QStringLiteral("Notification"), ui::Icon::Information);
    QDialog::reject();
}

// The code is trimmed once and that form is used for the login, the right and the session, so " 12
// " is checked and stored as "12". The password is passed exactly as typed.
void frmSupervisorAccessCode::approve()
{
    const QString userCode = txtUserID->text().trimmed();
    std::optional<QString> name;
    bool supervisor = false;
    try {
        // An empty name means the login failed; the && below then skips the question about the
        // right.
        name = CheckUserAccess(userCode, txtAccessCode->text());
        // The right is the signer's own, whoever is signed in at the workstation.
        supervisor = name && HasRight(rights::SupervisorApproval, userCode);
    } catch (const std::exception &e) {
        ShowErrorMessage(e, this);
        // HasRight can throw after the name has been filled. Without the reset the code would go
        // on to the second test and give the missing-right message for what was really an error.
        name.reset();
    }
    if (!name) {
        refuse(unauthorizedUserMessage());
        return;
    }
    if (!supervisor) {
        refuse(rights::SupervisorApproval.Refusal);
        return;
    }
    // Reached with both checks passed, so a non-empty SupervisorID stands for a valid login that
    // also holds the right.
    session().SupervisorID = userCode;
    session().SupervisorName = *name;
    session().SupervisorRemarks = ApprovalRemarks;
    accept();
}

// Escape arrives here as well as the Close button, since QDialog turns that key into a reject.
void frmSupervisorAccessCode::reject()
{
    clearApproval();
    QDialog::reject();
}

} // namespace core
