/*
 * Asks for a single code and opens the rights editor when it matches the configured one. All the
 * work hangs on Enter in the code box: the department of the signed-in user is tested first, then
 * the configured value is read afresh, then the entry is compared. A refusal by department or by
 * code shows no message and leaves the dialog open for another try.
 */
#include "frmAccessCode.h"

#include "KeyFilter.h"
#include "MessageBox.h"
#include "Session.h"
#include "SystemConfiguration.h"
#include "frmUserRights.h"
#include "dialog_frame.h"
#include "modGlobals.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <exception>

namespace core {

namespace {
// Compared as text, so the leading zero counts: "0" would not match.
const QString AdministrationDepartment = QStringLiteral("00");
} // namespace

frmAccessCode::frmAccessCode(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

void frmAccessCode::createControls()
{
    setObjectName(QStringLiteral("frmAccessCode"));
    lblTitle = new QLabel(QStringLiteral("Access Code Entry"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    makeHeading(lblTitle);
    lblSubTitle = new QLabel(QStringLiteral("Please sign in to access the system"), this);
    lblSubTitle->setObjectName(QStringLiteral("lblSubTitle"));
    txtAccessCode = new QLineEdit(this);
    txtAccessCode->setObjectName(QStringLiteral("txtAccessCode"));
    txtAccessCode->setEchoMode(QLineEdit::Password);
    ui::KeyFilter::install(txtAccessCode, ui::KeyOption::NoApostrophe);
}

void frmAccessCode::buildLayout()
{
    QVBoxLayout *layout = borderedLayout(this);
    layout->addWidget(lblTitle);
    layout->addWidget(lblSubTitle);
    layout->addWidget(txtAccessCode);
}

void frmAccessCode::connectSignals()
{
    connect(txtAccessCode, &QLineEdit::returnPressed, this, &frmAccessCode::txtAccessCode_ReturnPressed);
}

void frmAccessCode::loadLookups()
{
    txtAccessCode->setFocus();
}

void frmAccessCode::txtAccessCode_ReturnPressed()
{
    if (session().CurrentUser.PasswordDeptCode != AdministrationDepartment)
        return;
    QString configured;
    try {
        // Both sides are trimmed and upper-cased before the comparison, so a configured " ab1" is
        // matched by "AB1" or "ab1 ".
        configured = components::configuration::value(connection(), components::configuration::AccessCodeFormCode).trimmed().toUpper();
    } catch (const std::exception &e) {
        ShowErrorMessage(e, this);
        // With no configured value to compare against, a failed read must end here.
        return;
    }
    // An unconfigured code opens nothing, not even for an empty entry.
    if (configured.isEmpty() || txtAccessCode->text().trimmed().toUpper() != configured)
        return;
    frmUserRights editor(this);
    ui::execModal(editor);
    // Reached when the editor has been closed, whatever its outcome, so this dialog goes away
    // together with it.
    accept();
}

} // namespace core
