/*
 * Validates the person signing a transaction and, for a cancellation, collects the reason. The
 * constructor copies the session's PostOrCancel, which decides whether the reason box is shown and
 * whether its text is stored. OK checks the login first and the reason second: a failed login
 * closes the dialog, while a missing reason keeps it open for another try. Every way of closing
 * passes through done, which drops the user ID unless the dialog was accepted and sets the mode
 * back to 0.
 */
#include "frmTransaction_UserValidation.h"

#include "KeyFilter.h"
#include "MessageBox.h"
#include "Session.h"
#include "dialog_frame.h"
#include "frmCMRemarks.h"
#include "modGlobals.h"
#include "modEncryption.h"
#include "user_validation.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

namespace core {

namespace {
const int CancellationMode = 1;
} // namespace

frmTransaction_UserValidation::frmTransaction_UserValidation(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

void frmTransaction_UserValidation::createControls()
{
    setObjectName(QStringLiteral("frmTransaction_UserValidation"));
    lblTitle = new QLabel(QStringLiteral("Access Code Entry"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    makeHeading(lblTitle);
    lblSubTitle = new QLabel(QStringLiteral("Please sign in to validate user..."), this);
    lblSubTitle->setObjectName(QStringLiteral("lblSubTitle"));
    const CodeFields codes = createCodeFields(this);
    txtUserID = codes.txtUserID;
    txtAccessCode = codes.txtAccessCode;
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // Enter belongs to the fields; the dialog must not press a default button as well.
    cmdOK->setAutoDefault(false);
    fraReason = new QGroupBox(QStringLiteral("Reason"), this);
    fraReason->setObjectName(QStringLiteral("fraReason"));
    // The box and its search button are children of the group, so hiding fraReason hides them
    // both.
    txtRemarks = new QPlainTextEdit(fraReason);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    txtRemarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // By default a plain text edit takes Tab as a character, which would stop the tab order below
    // from ever leaving the reason.
    txtRemarks->setTabChangesFocus(true);
    Command1 = new QToolButton(fraReason);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Command1->setToolTip(QStringLiteral("Search CM Remarks"));

    ui::KeyFilter::install(txtRemarks, ui::KeyOption::NoApostrophe);
}

void frmTransaction_UserValidation::buildLayout()
{
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("User Code / ID"), txtUserID);
    fields->addRow(QStringLiteral("User Password"), txtAccessCode);
    auto *okRow = new QHBoxLayout;
    okRow->addStretch();
    okRow->addWidget(cmdOK);
    auto *reasonLayout = new QHBoxLayout(fraReason);
    reasonLayout->addWidget(txtRemarks);
    reasonLayout->addWidget(Command1, 0, Qt::AlignTop);
    QVBoxLayout *inner = borderedLayout(this);
    inner->addWidget(lblTitle);
    inner->addWidget(lblSubTitle);
    inner->addLayout(fields);
    inner->addLayout(okRow);
    inner->addWidget(fraReason);
    // A reason is typed before OK is reached, so Tab from the access code never presses OK over it;
    // in posting mode the hidden reason is skipped and Tab goes straight to OK.
    setTabOrder(txtUserID, txtAccessCode);
    setTabOrder(txtAccessCode, txtRemarks);
    setTabOrder(txtRemarks, cmdOK);
    setTabOrder(cmdOK, Command1);
}

void frmTransaction_UserValidation::connectSignals()
{
    connect(txtAccessCode, &QLineEdit::returnPressed, this, &frmTransaction_UserValidation::cmdOK_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmTransaction_UserValidation::cmdOK_Click);
    connect(Command1, &QToolButton::clicked, this, &frmTransaction_UserValidation::Command1_Click);
}

void frmTransaction_UserValidation::loadLookups()
{
    session().ValidatedUserID.clear();
    session().ValidatedUserName.clear();
    // The mode is read once, during construction, so the caller must set PostOrCancel before
    // creating the dialog. The copy is what cmdOK_Click tests later.
    m_postOrCancel = session().PostOrCancel;
    // Posting mode keeps the reason out of sight; any other mode shows it (only 1 stores it).
    fraReason->setVisible(m_postOrCancel != 0);
    // This has to follow setVisible, because the layout leaves a hidden group out of its size
    // hint; in posting mode the dialog shrinks to the sign-in part. The width is at least 360
    // pixels.
    setFixedSize(sizeHint().expandedTo(QSize(360, 0)));
    txtUserID->setFocus();
}

void frmTransaction_UserValidation::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centreOnScreen(this);
}

// Both results are emptied first, since OK can be pressed again after a missing reason and must
// not keep the enciphered code of an earlier press. An exception is shown to the user and then
// counts as a failed login, so the caller's refusal message follows it.
bool frmTransaction_UserValidation::checkUserAccess()
{
    session().ValidatedUserName.clear();
    m_encipheredCode.clear();
    try {
        const std::optional<QString> name = CheckUserAccess(txtUserID->text(), txtAccessCode->text());
        if (!name)
            return false;
        session().ValidatedUserName = *name;
        m_encipheredCode = components::EncipherAccessCode(connection(), txtAccessCode->text());
        return true;
    } catch (const std::exception &e) {
        ShowErrorMessage(e, this);
        return false;
    }
}

void frmTransaction_UserValidation::cmdOK_Click()
{
    if (!checkUserAccess()) {
        ui::showMessage(this, unauthorizedUserMessage(), QStringLiteral("Notification"), ui::Icon::Information);
        reject();
        return;
    }
    // Set before the reason is checked. If the user then gives up instead of typing one, done
    // empties it again.
    session().ValidatedUserID = txtUserID->text().trimmed();
    if (m_postOrCancel == CancellationMode) {
        // A line break typed here is the station's carriage return and line feed.
        const QString typed = txtRemarks->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
        // With this setting off, the reason is not tested and even an empty one goes on to
        // storedReason.
        if (session().HospitalInfo.IsAllowEntryOfReasonForCancellation) {
            // Emptied before the test, so that a reason left by an earlier cancellation is not
            // still in the session when this one is turned back.
            session().ValidationRemarks.clear();
            if (isMissingReason(typed)) {
                ui::showMessage(this, QStringLiteral("Please enter reason of cancellation."),
                                QStringLiteral("Notification"), ui::Icon::Critical);
                txtRemarks->setFocus();
                // The dialog stays open with the fields as they are; the next OK checks the login
                // again from the start.
                return;
            }
        }
        session().ValidationRemarks = storedReason(typed);
    }
    accept();
}

// The picked remark is merged with what is already typed, not put in its place. Setting the text
// moves the cursor to the start, so it is sent to the end for the user to go on typing.
void frmTransaction_UserValidation::Command1_Click()
{
    frmCMRemarks picker(this);
    ui::execModal(picker);
    txtRemarks->setPlainText(withPickedRemark(txtRemarks->toPlainText(), picker.SelectedRemarks()));
    txtRemarks->moveCursor(QTextCursor::End);
}

// accept and reject both end here, which makes it the one place that covers OK, a refusal and
// Escape.
void frmTransaction_UserValidation::done(int result)
{
    // Whatever closed the dialog, only an accepted validation leaves a transaction user.
    if (result != QDialog::Accepted)
        session().ValidatedUserID.clear();
    // Back to posting mode, so a later caller that sets no mode does not inherit this
    // cancellation.
    session().PostOrCancel = 0;
    QDialog::done(result);
}

} // namespace core
