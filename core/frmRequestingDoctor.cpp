/*
 * Asks for the doctor behind a request and puts code and name into the session when OK succeeds. A
 * code is either looked up, which fills in the name, or is "0", which opens the name box for
 * typing. checkCode does this test and remembers its outcome, and checkChangedCode skips it when
 * nothing has changed. Leaving the two boxes triggers the check through onFocusChanged, which
 * defers it to runPendingCheck by a zero timer; OK runs it itself if that has not happened yet.
 * The flags m_checkOwed and m_checkPending keep one departure from being checked twice.
 */
#include "frmRequestingDoctor.h"

#include "CodeRecords.h"
#include "DoctorPicker.h"
#include "KeyFilter.h"
#include "MessageBox.h"
#include "Session.h"
#include "ProcessState.h"
#include "SharedComponents.h"
#include "dialog_frame.h"
#include "modGlobals.h"

#include <QApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include <exception>

namespace core {

namespace {

const QString Notification = QStringLiteral("Notification");
// The code that stands for a doctor without a lookup, whose name the user types.
const QString TypedDoctorCode = QStringLiteral("0");

void styleBox(QLineEdit *box)
{
    QFont font = box->font();
    font.setPointSizeF(8.25);
    font.setBold(true);
    box->setFont(font);
    box->setStyleSheet(QStringLiteral("QLineEdit { background: white; }"));
}

} // namespace

frmRequestingDoctor::frmRequestingDoctor(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

void frmRequestingDoctor::createControls()
{
    setObjectName(QStringLiteral("frmRequestingDoctor"));
    setWindowTitle(QStringLiteral("Enter Requesting Doctor"));
    txtRequestingDoctorCode = new QLineEdit(this);
    txtRequestingDoctorCode->setObjectName(QStringLiteral("txtRequestingDoctorCode"));
    lblDash = new QLabel(QStringLiteral("-"), this);
    txtRequestingDoctorName = new QLineEdit(this);
    txtRequestingDoctorName->setObjectName(QStringLiteral("txtRequestingDoctorName"));
    txtRequestingDoctorName->setEnabled(false);
    for (QLineEdit *box : {txtRequestingDoctorCode, txtRequestingDoctorName})
        styleBox(box);
    ui::KeyFilter::install(txtRequestingDoctorCode, ui::KeyOption::UpperCase | ui::KeyOption::NoApostrophe);
    ui::KeyFilter::install(txtRequestingDoctorName,
                           ui::KeyOption::UpperCase | ui::KeyOption::NoApostrophe | ui::KeyOption::EnterMovesNext);
    cmdReqDoc = new QPushButton(this);
    cmdReqDoc->setObjectName(QStringLiteral("cmdReqDoc"));
    cmdReqDoc->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdReqDoc->setToolTip(QStringLiteral("Search"));
    // Buttons in a dialog are auto-default unless told otherwise, and Enter would then press this
    // one while it has the focus. OK stays the default button.
    cmdReqDoc->setAutoDefault(false);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
}

void frmRequestingDoctor::buildLayout()
{
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(txtRequestingDoctorCode, 1);
    layout->addWidget(lblDash);
    layout->addWidget(txtRequestingDoctorName, 3);
    layout->addWidget(cmdReqDoc);
    layout->addWidget(cmdOK);
    // 6405 by 870 twips.
    setFixedSize(427, 58);
}

void frmRequestingDoctor::connectSignals()
{
    connect(cmdReqDoc, &QPushButton::clicked, this, &frmRequestingDoctor::cmdReqDoc_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmRequestingDoctor::cmdOK_Click);
    // Lets Enter in the code box run the check there instead of reaching the default button.
    txtRequestingDoctorCode->installEventFilter(this);
    // The signal is application-wide, so the handler also hears of focus moves in other windows
    // and must sort them out.
    connect(qApp, &QApplication::focusChanged, this, &frmRequestingDoctor::onFocusChanged);
}

void frmRequestingDoctor::loadLookups()
{
    Session &s = session();
    if (!s.SystemSettings.NoDefaultRequestingDR()) {
        txtRequestingDoctorCode->setText(s.CurrentPatient.AttendingDoctorCode);
        // With a doctor already filled in, the focus starts on OK so that Enter confirms, and Tab
        // then goes on to the code, the name and the search button.
        setTabOrder(cmdOK, txtRequestingDoctorCode);
        setTabOrder(txtRequestingDoctorCode, txtRequestingDoctorName);
        setTabOrder(txtRequestingDoctorName, cmdReqDoc);
        cmdOK->setFocus();
    } else {
        txtRequestingDoctorCode->setFocus();
    }
    // Cleared before the user does anything, so a dialog left without a successful OK does not
    // hand on the doctor of an earlier request.
    s.RequestingDoctorCode.clear();
    s.RequestingDoctorName.clear();
    // The default code is checked while the dialog is still being constructed, so the name is
    // normally there when it appears.
    if (!txtRequestingDoctorCode->text().trimmed().isEmpty())
        checkCode();
}

void frmRequestingDoctor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centreOnScreen(this);
}

// Fills both boxes, or changes neither and returns false when no doctor comes back. The code box
// takes the code of the doctor found, which may differ from what was typed.
bool frmRequestingDoctor::lookUpDoctor(const QString &code)
{
    const std::optional<components::DoctorItem> doctor = findDoctorByCode(code, this);
    if (!doctor)
        return false;
    txtRequestingDoctorCode->setText(doctor->ResultCode);
    txtRequestingDoctorName->setText(doctorListName(*doctor));
    return true;
}

// Tests the code without regard to earlier results, moves the focus to the box that needs
// attention on failure, and records the outcome for checkChangedCode.
bool frmRequestingDoctor::checkCode()
{
    const QString code = txtRequestingDoctorCode->text().trimmed();
    bool passed = false;
    if (code != TypedDoctorCode) {
        txtRequestingDoctorName->setEnabled(false);
        passed = lookUpDoctor(code);
        if (!passed)
            txtRequestingDoctorCode->setFocus();
    } else {
        txtRequestingDoctorName->setEnabled(true);
        txtRequestingDoctorName->setFocus();
        passed = !txtRequestingDoctorName->text().isEmpty();
        if (!passed) {
            ui::showMessage(this, QStringLiteral("Please provide the name of the requesting doctor."), Notification,
                            ui::Icon::Warning);
            txtRequestingDoctorName->setFocus();
        }
    }
    m_checked = passed;
    // Read again from the box, because a successful lookup may have replaced the text; remembering
    // the typed code would make the next call look like a change.
    m_checkedCode = txtRequestingDoctorCode->text();
    return passed;
}

bool frmRequestingDoctor::checkChangedCode()
{
    const QString code = txtRequestingDoctorCode->text();
    // After "D12" has passed, an unchanged "D12" returns true without a lookup, while "D13" is
    // checked. "0" is checked each time, since the name beside it may have been emptied meanwhile.
    // An empty code passes here so that the user can leave the box; cmdOK_Click refuses it later.
    if (code.trimmed().isEmpty() || (m_checked && code == m_checkedCode && code.trimmed() != TypedDoctorCode))
        return true;
    return checkCode();
}

void frmRequestingDoctor::onFocusChanged(QWidget *old, QWidget *now)
{
    const auto isBox = [this](QWidget *w) { return w == txtRequestingDoctorCode || w == txtRequestingDoctorName; };
    // Focus going to another window or to none is not a departure from the boxes, for instance
    // when a message or the doctor search opens.
    if (!now || now->window() != this)
        return;
    if (isBox(now)) {
        // Moving between the boxes, or back from the search button, cancels the owed check, as the
        // user is still entering.
        m_checkOwed = false;
        return;
    }
    // The search button checks nothing, so leaving the boxes through it owes the check to whatever
    // takes the focus next.
    if (!isBox(old) && !(old == cmdReqDoc && m_checkOwed))
        return;
    // Going from a box to search sets the flag, and going on from search to OK clears it and
    // schedules the check below.
    m_checkOwed = now == cmdReqDoc;
    if (m_checkOwed)
        return;
    m_checkPending = true;
    // The zero timer lets the focus change finish first, since the check can open a message or
    // move the focus itself.
    QTimer::singleShot(0, this, &frmRequestingDoctor::runPendingCheck);
}

void frmRequestingDoctor::runPendingCheck()
{
    // cmdOK_Click clears the flag when it has done the check, which turns a timer that fires later
    // into a no-op.
    if (!m_checkPending)
        return;
    m_checkPending = false;
    // A failed check keeps the press on OK from becoming a click.
    if (!checkChangedCode())
        cmdOK->setDown(false);
}

void frmRequestingDoctor::cmdReqDoc_Click()
{
    // The outcome is not recorded as a check, so a different code found here is checked again when
    // the focus moves on.
    lookUpDoctor(txtRequestingDoctorCode->text().trimmed());
}

void frmRequestingDoctor::cmdOK_Click()
{
    // A click that comes before the check of leaving the box has run (or without the focus moving, as
    // Enter on the default button) checks here; a failed check keeps the click from happening.
    m_checkPending = false;
    if (!checkChangedCode())
        return;
    // Both parts are tested because an empty code passes the check above, and the name box may be
    // empty as well.
    const QString name = txtRequestingDoctorName->text();
    if (txtRequestingDoctorCode->text().isEmpty() || name.isEmpty()) {
        ui::showMessage(this, QStringLiteral("Please provide requesting doctor."), Notification, ui::Icon::Information);
        return;
    }
    Session &s = session();
    // The session is written only after all tests have passed, so the caller finds code and name
    // either both set or both still cleared.
    s.RequestingDoctorCode = txtRequestingDoctorCode->text();
    s.RequestingDoctorName = name;
    accept();
}

bool frmRequestingDoctor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtRequestingDoctorCode && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Drops the name of an earlier doctor. With code "0" this means that Enter leads to
            // the request for a name, with the focus in the name box.
            txtRequestingDoctorName->clear();
            checkCode();
            // Consumes the key; passed on, it would press OK right after the check.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace core
