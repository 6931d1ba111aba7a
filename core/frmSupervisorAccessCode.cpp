#include "frmSupervisorAccessCode.h"

#include "KeyFilter.h"
#include "MessageBox.h"
#include "Session.h"
#include "UserRights.h"
#include "modGlobals.h"
#include "user_validation.h"

#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <exception>

namespace core {

namespace {
const QString SupervisoryRight = QStringLiteral("29");
const QString ApprovalRemarks = QStringLiteral("Allowed ");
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
    QFont bold = lblTitle->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    lblTitle->setFont(bold);
    lblSubTitle = new QLabel(QStringLiteral("Please sign in to validate user."), this);
    lblSubTitle->setObjectName(QStringLiteral("lblSubTitle"));
    txtUserID = new QLineEdit(this);
    txtUserID->setObjectName(QStringLiteral("txtUserID"));
    txtAccessCode = new QLineEdit(this);
    txtAccessCode->setObjectName(QStringLiteral("txtAccessCode"));
    txtAccessCode->setEchoMode(QLineEdit::Password);
    const QString captions[2] = {QStringLiteral("OK"), QStringLiteral("Close")};
    for (int i = 0; i < 2; ++i) {
        cmdOption[i] = new QPushButton(captions[i], this);
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption_%1").arg(i));
        // Enter belongs to the fields; the dialog must not press a default button as well.
        cmdOption[i]->setAutoDefault(false);
    }
    ui::KeyFilter::install(txtUserID, ui::KeyOption::NoApostrophe | ui::KeyOption::EnterMovesNext);
    ui::KeyFilter::install(txtAccessCode, ui::KeyOption::NoApostrophe);
}

void frmSupervisorAccessCode::buildLayout()
{
    auto *border = new QFrame(this);
    border->setFrameShape(QFrame::Box);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("User ID/Code"), txtUserID);
    fields->addRow(QStringLiteral("User Password"), txtAccessCode);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOption[OptionOK]);
    buttons->addWidget(cmdOption[OptionClose]);
    auto *inner = new QVBoxLayout(border);
    inner->addWidget(lblTitle);
    inner->addWidget(lblSubTitle);
    inner->addLayout(fields);
    inner->addLayout(buttons);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(border);
    setTabOrder(txtUserID, txtAccessCode);
    setTabOrder(txtAccessCode, cmdOption[OptionOK]);
    setTabOrder(cmdOption[OptionOK], cmdOption[OptionClose]);
    setFixedSize(sizeHint().expandedTo(QSize(340, 0)));
}

void frmSupervisorAccessCode::connectSignals()
{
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
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmSupervisorAccessCode::cmdOption_Click(int index)
{
    if (index == OptionOK)
        approve();
    else
        reject();
}

void frmSupervisorAccessCode::refuse(const QString &message)
{
    clearApproval();
    ui::showMessage(this, message, QStringLiteral("Notification"), ui::Icon::Information);
    QDialog::reject();
}

void frmSupervisorAccessCode::approve()
{
    const QString userCode = txtUserID->text().trimmed();
    std::optional<QString> name;
    bool supervisor = false;
    try {
        name = CheckUserAccess(userCode, txtAccessCode->text());
        // The right is the signer's own, whoever is signed in at the workstation.
        supervisor = name && HasRight(SupervisoryRight, userCode);
    } catch (const std::exception &e) {
        ShowErrorMessage(e, this);
        name.reset();
    }
    if (!name) {
        refuse(unauthorizedUserMessage());
        return;
    }
    if (!supervisor) {
        refuse(QStringLiteral("Sorry, you don't have supervisory rights."));
        return;
    }
    session().SupervisorID = userCode;
    session().SupervisorName = *name;
    session().SupervisorRemarks = ApprovalRemarks;
    accept();
}

void frmSupervisorAccessCode::reject()
{
    clearApproval();
    QDialog::reject();
}

} // namespace core
