/*
 * Takes up to two doctors by code and prints the claim signature form with their names and
 * accreditation numbers. Enter in a code box and the button beside it both lead to the same
 * look-up, which fills the row and then checks the accreditation; the check informs and blocks
 * nothing. Printing reads the boxes again and queries the numbers anew, so no result of the check
 * is kept between the two. The mode has to be set before printing, because it chooses the report
 * and its values.
 */
#include "frmCSFDoctors.h"

#include "Connection.h"
#include "DoctorPicker.h"
#include "ErrorBox.h"
#include "KeyFilter.h"
#include "MessageBox.h"
#include "PatientContext.h"
#include "Session.h"
#include "clinical_layout.h"
#include "csf_queries.h"
#include "dialog_frame.h"
#include "document_actions.h"
#include "modGlobals.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace nursing_documents {

namespace {

const QString Notification = QStringLiteral("Notification");

// The expiry as the workstation reads the stored value: its date, with its time of day when it has one.
QString expiryText(const QDateTime &expires)
{
    // The C locale keeps the text the same whatever language the workstation is set to. A value
    // stored at midnight gives "03/31/2025", one stored at half past two in the afternoon
    // "03/31/2025 02:30:00 PM".
    const QLocale c = QLocale::c();
    return expires.time() == QTime(0, 0) ? c.toString(expires.date(), QStringLiteral("MM/dd/yyyy"))
                                         : c.toString(expires, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
}

} // namespace

frmCSFDoctors::frmCSFDoctors(QWidget *parent) : QDialog(parent, documentWindowFlags())
{
    setObjectName(QStringLiteral("frmCSFDoctors"));
    setWindowTitle(QStringLiteral("Search Doctors"));
    // The controls come first, because the layout and the connections both use the pointers set
    // here.
    createControls();
    buildLayout();
    connectSignals();
}

void frmCSFDoctors::createControls()
{
    QPalette cyan = palette();
    cyan.setColor(QPalette::Base, QColor(192, 255, 255));
    for (int i = 0; i < 2; ++i) {
        txtRequestingDoctorCode[i] = new QLineEdit(this);
        txtRequestingDoctorCode[i]->setObjectName(QStringLiteral("txtRequestingDoctorCode_%1").arg(i));
        txtRequestingDoctorCode[i]->setPalette(cyan);
        txtRequestingDoctorCode[i]->setMaximumWidth(110);
        ui::KeyFilter::install(txtRequestingDoctorCode[i], ui::KeyOption::UpperCase);
        txtRequestingDoctor[i] = new QLineEdit(this);
        txtRequestingDoctor[i]->setObjectName(QStringLiteral("txtRequestingDoctor_%1").arg(i));
        // The name is normally filled by the look-up; LookUpDoctorCode opens the box for typing
        // when the code is 0.
        txtRequestingDoctor[i]->setEnabled(false);
        txtRequestingDoctor[i]->setMinimumWidth(300);
        cmdReqDoc[i] = doctorButton(this, QStringLiteral("cmdReqDoc_%1").arg(i));
    }
    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // Enter in a code box starts a look-up. With an auto-default button in the dialog, the same
    // key press would also click that button.
    for (QPushButton *b : {cmdPrint, cmdClose})
        b->setAutoDefault(false);
}

void frmCSFDoctors::buildLayout()
{
    auto *rows = new QGridLayout;
    for (int i = 0; i < 2; ++i) {
        rows->addWidget(new QLabel(QStringLiteral("Doctor %1:").arg(i + 1), this), i, 0);
        rows->addWidget(txtRequestingDoctorCode[i], i, 1);
        rows->addWidget(new QLabel(QStringLiteral("-"), this), i, 2);
        rows->addWidget(txtRequestingDoctor[i], i, 3);
        rows->addWidget(cmdReqDoc[i], i, 4);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdClose);
    auto *all = new QVBoxLayout(this);
    all->addLayout(rows);
    all->addLayout(buttons);
    all->setSizeConstraint(QLayout::SetFixedSize);
}

void frmCSFDoctors::connectSignals()
{
    for (int i = 0; i < 2; ++i) {
        // The row number is captured by value, so that each connection keeps its own row after the
        // loop has ended.
        connect(txtRequestingDoctorCode[i], &QLineEdit::returnPressed, this, [this, i] { LookUpDoctorCode(i); });
        connect(cmdReqDoc[i], &QToolButton::clicked, this, [this, i] { cmdReqDoc_Click(i); });
    }
    connect(cmdPrint, &QPushButton::clicked, this, &frmCSFDoctors::cmdPrint_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmCSFDoctors::cmdClose_Click);
}

void frmCSFDoctors::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred after the base class has run, since QDialog places the window itself when it is
    // shown.
    core::centreOnScreen(this);
}

// The Enter route for one row. Code 0 unlocks the name box and stops there, with no search and no
// accreditation check; another code goes on to lookUp.
void frmCSFDoctors::LookUpDoctorCode(int Index)
{
    // Cleared before the search, so that the name of the previous doctor does not stay beside a
    // new code that finds nobody.
    txtRequestingDoctor[Index]->clear();
    if (txtRequestingDoctorCode[Index]->text().trimmed() == u"0") {
        // A doctor outside the master: the name is typed by hand.
        txtRequestingDoctor[Index]->setEnabled(true);
        txtRequestingDoctor[Index]->setFocus();
        if (txtRequestingDoctor[Index]->text().isEmpty()) {
            ui::showMessage(this, QStringLiteral("Please provide the name of the requesting doctor."), Notification,
                            ui::Icon::Warning);
            // The message box has taken the focus, so it is given back to the box the user has to
            // fill.
            txtRequestingDoctor[Index]->setFocus();
        }
        return;
    }
    // Locks the name again in case an earlier 0 in this row had opened it.
    txtRequestingDoctor[Index]->setEnabled(false);
    lookUp(Index);
}

// The button route leaves the name alone until a doctor is found, so a search that ends without
// one changes nothing in the row.
void frmCSFDoctors::cmdReqDoc_Click(int Index)
{
    lookUp(Index);
}

void frmCSFDoctors::lookUp(int Index)
{
    const std::optional<components::DoctorItem> doctor =
        core::findDoctorByCode(txtRequestingDoctorCode[Index]->text().trimmed(), this);
    if (!doctor)
        return;
    // The found doctor's own code replaces the typed criteria, because accreditationNumber later
    // queries with the text of this box. Setting the text from code does not emit returnPressed,
    // so no second look-up starts.
    txtRequestingDoctorCode[Index]->setText(doctor->ResultCode);
    txtRequestingDoctor[Index]->setText(core::doctorListName(*doctor));
    // The row is already filled when the check runs, so the doctor stays chosen whatever the check
    // reports.
    ui::attempt(this, [&] { checkAccreditation(Index, doctor->ResultCode); });
}

// Compares calendar dates and leaves the time of day out: an accreditation that expires on 03/31
// at 08:00 raises no message at 17:00 that day and is reported from 04/01 on.
void frmCSFDoctors::checkAccreditation(int Index, const QString &doctorCode)
{
    // Called before the session's ServerDate is read below, so that the expiry is measured against
    // the server's day and not the workstation's clock.
    core::GetServerDate();
    const QString name = txtRequestingDoctor[Index]->text().toUpper();
    QDateTime expires;
    ui::attempt(this, [&] { expires = doctorAccreditation(core::connection(), doctorCode).expires; });
    // A doctor without a row, a Null expiry and a value that is no date all arrive here as an
    // invalid date and get the same message.
    if (!expires.isValid()) {
        ui::showMessage(this, QStringLiteral("Doctor ") + name + QStringLiteral(" is not PhilHealth accredited."),
                        Notification, ui::Icon::Information);
        return;
    }
    // Valid through its last day: only a day before the server's has passed.
    if (expires.date() < core::session().ServerDate.date())
        ui::showMessage(this,
                        QStringLiteral("PhilHealth accreditation of doctor ") + name + QStringLiteral(" expired last ")
                            + expiryText(expires) + u'.',
                        Notification, ui::Icon::Information);
}

// The number as the form prints it, without dashes: a stored "12-3456-7" becomes "1234567". An
// empty code, as in an unused second row, skips the query and gives an empty number.
QString frmCSFDoctors::accreditationNumber(int Index)
{
    const QString code = txtRequestingDoctorCode[Index]->text();
    QString number;
    if (!code.isEmpty())
        ui::attempt(this, [&] { number = doctorAccreditation(core::connection(), code).number; });
    return number.remove(u'-');
}

void frmCSFDoctors::cmdPrint_Click()
{
    const QString name1 = txtRequestingDoctor[0]->text();
    const QString name2 = txtRequestingDoctor[1]->text();
    const QString number1 = accreditationNumber(0);
    const QString number2 = accreditationNumber(1);
    bool printed = true;
    if (m_mode == 1)
        printed = ui::attempt(this, [&] {
            // The report receives its values by position: both names first, then both numbers. The
            // completed form below adds the admission and an empty last value, so the order must
            // stay in step with the reports.
            showDocument(QStringLiteral("CSFTemplateWithMD.rpt"), {name1, name2, number1, number2},
                         QStringLiteral("PhilHealth CSF Template"));
        });
    else if (m_mode == 2)
        printed = ui::attempt(this, [&] {
            showDocument(QStringLiteral("CSFCompleteWithMD.rpt"),
                         {name1, name2, number1, number2, core::session().CurrentPatient.IdNum, QString()},
                         QStringLiteral("PhilHealth CSF"));
        });
    // showDocument returns when the viewer closes, so the dialog goes after the form has been
    // seen. When the attempt reports a failure it stays open with its doctors still entered.
    if (printed)
        accept();
}

void frmCSFDoctors::cmdClose_Click()
{
    reject();
}

} // namespace nursing_documents
