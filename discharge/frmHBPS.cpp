/*
 * Shows, sends and revokes the discharge order of one admission in a modal dialog. The first
 * showEvent loads the patient record and then runs Form_Load, which fills the controls from the
 * stored notice or sets defaults from the server's clock; the admission number must therefore be
 * set before the dialog is shown. Command1_Click gathers the controls into a DischargeOrder, has a
 * user validated and sends it in a transaction, while cmdRevoke_Click asks for a user until one is
 * valid or the attempt is given up. m_loading keeps the date signals quiet while code sets the
 * pickers, and m_loadedStatus carries the last loaded status to the timer.
 */
#include "frmHBPS.h"

#include "AdmissionRecord.h"
#include "OrderFields.h"
#include "Connection.h"
#include "DischargeNotice.h"
#include "ErrorBox.h"
#include "KeyFilter.h"
#include "MessageBox.h"
#include "ProcessState.h"
#include "SharedComponents.h"
#include "Session.h"
#include "Transaction.h"
#include "TransactionUserValidation.h"
#include "modGlobals.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace discharge {

namespace {

// The layout belongs to the box, so adding the content also moves it from its former parent to the
// box, which then owns it.
QGroupBox *frame(QWidget *parent, const QString &title, QWidget *content)
{
    auto *box = new QGroupBox(title, parent);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(content);
    return box;
}

} // namespace

// Nothing about the patient is read here: the admission number comes through its setter after
// construction, so the loading waits for showEvent.
frmHBPS::frmHBPS(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmHBPS"));
    setWindowTitle(QStringLiteral("Discharge Order"));
    setModal(true);

    dtpOrder = orderPicker<QDateEdit>(this, "dtpOrder", QStringLiteral("MM/dd/yyyy"));
    dtpOrderTime = orderPicker<QTimeEdit>(this, "dtpOrderTime", QStringLiteral("hh:mm:ss AP"));
    dtpBill = orderPicker<QDateEdit>(this, "dtpBill", QStringLiteral("MM/dd/yyyy"));
    dtpOperation = orderPicker<QDateEdit>(this, "dtpOperation", QStringLiteral("MM/dd/yyyy"));
    dtpOperTime = orderPicker<QTimeEdit>(this, "dtpOperTime", QStringLiteral("hh:mm:ss AP"));
    for (QDateEdit *d : {dtpOrder, dtpBill, dtpOperation})
        d->setCalendarPopup(true);
    txtOperation = new QLineEdit(this);
    txtOperation->setObjectName(QStringLiteral("txtOperation"));
    ui::KeyFilter::install(txtOperation, ui::KeyOption::NoApostrophe | ui::KeyOption::UpperCase);
    txtMedDiagnosis = orderTextBox(this, "txtMedDiagnosis");
    txtMedicalFees = orderTextBox(this, "txtMedicalFees");
    txtRemarks = orderTextBox(this, "txtRemarks");
    const QStringList withOperation{QStringLiteral("Yes"), QStringLiteral("No")};
    // Index 0 is Yes and 1 is No; fill, Form_Load and Command1_Click rely on that order. The
    // handler hangs on clicked, which setChecked does not emit, so checking a button from code
    // leaves the operation fields as they are.
    for (int i = 0; i < 2; ++i) {
        optWithOperation[i] = new QRadioButton(withOperation[i], this);
        optWithOperation[i]->setObjectName(QStringLiteral("optWithOperation_%1").arg(i));
        connect(optWithOperation[i], &QRadioButton::clicked, this, [this, i] { optWithOperation_Click(i); });
    }
    const QStringList captions{QStringLiteral("Save As Preliminary Data"), QStringLiteral("Save && Send Final Discharge Notice to Billing"),
                               QStringLiteral("Close")};
    // The index decides what Command1_Click does: 0 saves as preliminary, 1 sends the final
    // notice, 2 closes. The doubled ampersand in the second caption shows as a single one.
    for (int i = 0; i < 3; ++i) {
        Command1[i] = new QPushButton(captions[i], this);
        Command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        Command1[i]->setAutoDefault(false);
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    // setButtons may enable this button later, but does not show it. It keeps index 0, so the two
    // after it keep the numbers Command1_Click tests.
    Command1[0]->setVisible(false);
    Command1[0]->setEnabled(false);
    cmdRevoke = new QPushButton(QStringLiteral("Revoke Discharge Order"), this);
    cmdRevoke->setObjectName(QStringLiteral("cmdRevoke"));
    cmdRevoke->setAutoDefault(false);
    // setButtons, which runs after a notice has been loaded, is what enables this; without a
    // notice there is nothing to revoke.
    cmdRevoke->setEnabled(false);
    connect(cmdRevoke, &QPushButton::clicked, this, &frmHBPS::cmdRevoke_Click);

    QStatusBar *statusBar = orderStatusBar(this, StatusBar1);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &QTimer::timeout, this, &frmHBPS::Timer1_Timer);

    // The guard matters while loading: fill and Form_Load set one picker after another, and each
    // change would otherwise recompute the limits midway. A limit that moves a date emits
    // dateChanged again, but the nested call finds the limits already set and the chain ends.
    for (QDateEdit *d : {dtpOrder, dtpBill, dtpOperation}) {
        connect(d, &QDateEdit::dateChanged, this, [this] {
            if (!m_loading)
                setDateLimits();
        });
        connect(d, &QDateEdit::editingFinished, this, [this] {
            if (!m_loading)
                setDateLimits();
        });
    }

    auto *discharge = new QGroupBox(QStringLiteral("Discharge Information"), this);
    auto *dg = new QGridLayout(discharge);
    dg->addWidget(new QLabel(QStringLiteral("Ordered Date"), discharge), 0, 0);
    dg->addWidget(dtpOrder, 0, 1);
    dg->addWidget(new QLabel(QStringLiteral("Ordered Time "), discharge), 0, 2);
    dg->addWidget(dtpOrderTime, 0, 3);
    dg->addWidget(new QLabel(QStringLiteral("Bill Up To"), discharge), 1, 0);
    dg->addWidget(dtpBill, 1, 1);
    dg->addWidget(new QLabel(QStringLiteral("With Operation ?"), discharge), 2, 0);
    dg->addWidget(optWithOperation[0], 2, 1);
    dg->addWidget(optWithOperation[1], 2, 2);
    auto *operation = new QGroupBox(QStringLiteral("Operation Information"), this);
    auto *og = new QGridLayout(operation);
    og->addWidget(new QLabel(QStringLiteral("Operation Date"), operation), 0, 0);
    og->addWidget(dtpOperation, 0, 1);
    og->addWidget(new QLabel(QStringLiteral("Operation Time"), operation), 0, 2);
    og->addWidget(dtpOperTime, 0, 3);
    og->addWidget(new QLabel(QStringLiteral("Operation Procedure "), operation), 1, 0);
    og->addWidget(txtOperation, 1, 1, 1, 3);
    auto *fees = new QGroupBox(QStringLiteral("Medical Fees"), this);
    auto *fl = new QVBoxLayout(fees);
    // The text box below has no real columns; the 35 spaces just place the second heading to the
    // right of the first.
    auto *lblMed = new QLabel(QStringLiteral("Doctor Name") + QString(35, u' ') + QStringLiteral("Amount"), fees);
    lblMed->setObjectName(QStringLiteral("lblMed"));
    fl->addWidget(lblMed);
    fl->addWidget(txtMedicalFees);
    auto *buttons = new QHBoxLayout;
    // Revoke stands between sending and closing, so the order on screen is not the order of the
    // Command1 indexes.
    for (QPushButton *b : {Command1[0], Command1[1], cmdRevoke, Command1[2]})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(discharge);
    layout->addWidget(operation);
    layout->addWidget(frame(this, QStringLiteral("Medical Diagnosis"), txtMedDiagnosis));
    layout->addWidget(fees);
    layout->addWidget(frame(this, QStringLiteral("Remarks"), txtRemarks));
    layout->addLayout(buttons);
    layout->addWidget(statusBar);
}

// Loads on the first show and not again, so hiding and showing the window keeps what the user has
// typed.
void frmHBPS::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    // Set before the loading starts, so a show event that arrives while the load has a message box
    // open cannot start a second load.
    m_shown = true;
    // Comes before Form_Load, whose billing date, date limits and inpatient test all go through
    // helpers that are given m_inOut.
    loadPatientRecord();
    Form_Load();
}

bool frmHBPS::isInpatient() const
{
    // The namespace must be spelled out: inside the class the bare name finds this member, which
    // takes no argument. The same holds for admissionDate and billingDate below.
    return discharge::isInpatient(m_inOut);
}

void frmHBPS::loadPatientRecord()
{
    loadAdmissionRecord(m_idNum, m_hospNum, m_inOut);
}

QDateTime frmHBPS::admissionDate() const
{
    return discharge::admissionDate(m_inOut);
}

QDateTime frmHBPS::billingDate() const
{
    return discharge::billingDate(m_inOut);
}

void frmHBPS::refreshPatientRecord()
{
    refreshAdmissionRecord(m_inOut);
}

// Also runs again after a preliminary save, so it resets the panels and operation fields before
// loading. m_loading stays true to the end of both branches.
void frmHBPS::Form_Load()
{
    m_loading = true;
    StatusBar1[3]->clear();
    StatusBar1[5]->clear();
    for (QWidget *w : std::initializer_list<QWidget *>{dtpOperation, dtpOperTime, txtOperation})
        w->setEnabled(false);
    const bool found = LoadDischargeStatus();
    if (found) {
        ui::attempt(this, [this] {
            // Refreshed first, so that the billing date in the panel is taken from the renewed
            // record.
            refreshPatientRecord();
            StatusBar1[3]->setText(panelDate(billingDate()));
        });
    } else {
        ui::attempt(this, [this] {
            // Checking from code does not run the click handler; the operation fields stay
            // disabled because they were switched off above.
            optWithOperation[1]->setChecked(true);
            // Puts the server's time into the session, where the next line reads it; the defaults
            // thus follow the server's clock and not the workstation's.
            core::GetServerDate();
            const QDateTime now = core::session().ServerDate;
            // A new order starts with today as both value and minimum. The next setDateLimits, run
            // by a date edit or by a click on Yes or No, sets the minimum to the admission date if
            // that is known.
            for (QDateEdit *d : {dtpOrder, dtpBill, dtpOperation}) {
                d->setMinimumDate(now.date());
                d->setDate(now.date());
            }
            dtpOperation->setMaximumDate(now.date());
            dtpOrderTime->setTime(now.time());
            dtpOperTime->setTime(now.time());
            // For inpatients the chart's final diagnosis and procedures are offered as a start;
            // without a patient search component both texts stay empty.
            if (isInpatient()) {
                components::clsPatientSearch *search = core::sharedComponents().PatientSearch.get();
                txtMedDiagnosis->setPlainText(search ? search->Admission().History.FinalDiagnosis : QString());
                txtOperation->setText(search ? search->Admission().History.Procedures : QString());
            } else {
                txtMedDiagnosis->clear();
                txtOperation->clear();
            }
        });
    }
    StatusBar1[1]->setText(core::session().CurrentUser.EmployeeCode);
    m_loading = false;
    // Started once the load is done, and restarted by a reload. The first check comes a second
    // later, when the window is already on screen.
    Timer1->start(1000);
}

// With P all three are off. F turns off the preliminary save and leaves sending and revoking on; R
// does the reverse. Another status, such as the S of a preliminary save, turns all three on. Close
// is not touched.
void frmHBPS::setButtons(const QString &status)
{
    const bool p = status == u"P", f = status == u"F", r = status == u"R";
    Command1[0]->setEnabled(!p && !f);
    Command1[1]->setEnabled(!p && !r);
    cmdRevoke->setEnabled(!p && !r);
}

// Expects the date limits to be set and m_loading to be true. A picker moves a date outside its
// range to the nearest limit, and ignores a null date and keeps its former one.
void frmHBPS::fill(const DischargeNotice &n)
{
    dtpBill->setDate(n.BillUpTo);
    const bool operated = n.hasOperation();
    optWithOperation[operated ? 0 : 1]->setChecked(true);
    for (QWidget *w : std::initializer_list<QWidget *>{dtpOperation, dtpOperTime, txtOperation})
        w->setEnabled(operated);
    // Without an operation the three fields keep their former content and are merely disabled.
    if (operated) {
        dtpOperation->setDate(n.OperationDate.date());
        dtpOperTime->setTime(n.OperationDate.time());
        txtOperation->setText(n.Procedures);
    }
    dtpOrder->setDate(n.OrderedDate.date());
    dtpOrderTime->setTime(n.OrderedDate.time());
    txtMedicalFees->setPlainText(n.MedicalFees);
    txtRemarks->setPlainText(n.Remarks);
    txtMedDiagnosis->setPlainText(n.FinalDiagnosis);
}

// False stands for a failed read as well as for an admission without a notice; Form_Load then sets
// its defaults. On success the buttons, limits, fields, panel and m_loadedStatus all follow the
// stored notice.
bool frmHBPS::LoadDischargeStatus()
{
    std::optional<DischargeNotice> notice;
    if (!ui::attempt(this, [&] { notice = loadDischargeNotice(*core::session().connection, m_idNum); }) || !notice)
        return false;
    setButtons(notice->RecordStatus);
    // The former value is put back instead of false, because Form_Load calls this in the middle of
    // its own loading and still needs the signals quiet afterwards.
    const bool loading = m_loading;
    m_loading = true;
    // Must come before fill. If an earlier Form_Load left the minimum at the 10th, an order dated
    // the 8th would be shown as the 10th; lowering the minimum to the admission date first lets
    // the 8th stand.
    setDateLimits();
    fill(*notice);
    m_loading = loading;
    // The panel shows the notice date for P and F and is blank for other statuses.
    const bool sent = notice->RecordStatus == u"P" || notice->RecordStatus == u"F";
    StatusBar1[5]->setText(sent ? panelDate(notice->Noticedate) : QString());
    m_loadedStatus = notice->RecordStatus;
    return true;
}

// No date may lie before the admission, and the order and the operation may not lie after the
// server's date. Bill Up To gets no upper limit, so it can be a coming day. An invalid admission
// or server date leaves the limits it would set as they were.
void frmHBPS::setDateLimits()
{
    const QDate earliest = admissionDate().date();
    const QDate latest = core::session().ServerDate.date();
    for (QDateEdit *d : {dtpOrder, dtpBill, dtpOperation})
        if (earliest.isValid())
            d->setMinimumDate(earliest);
    if (latest.isValid()) {
        dtpOrder->setMaximumDate(latest);
        dtpOperation->setMaximumDate(latest);
    }
}

void frmHBPS::optWithOperation_Click(int index)
{
    setDateLimits();
    for (QWidget *w : std::initializer_list<QWidget *>{dtpOperation, dtpOperTime, txtOperation})
        w->setEnabled(index == 0);
}

// Close leaves at once. The other two gather the order, have a user validated and send it, and a
// failure or an empty user at either stage returns with the dialog and its entries intact.
void frmHBPS::Command1_Click(int index)
{
    if (index == 2) {
        reject();
        return;
    }
    DischargeOrder o;
    QString userId;
    if (!ui::attempt(this, [&] {
            core::GetServerDate();
            o.IdNum = m_idNum;
            o.Ordered = QDateTime(dtpOrder->date(), dtpOrderTime->time());
            o.BillUpTo = dtpBill->date();
            o.Operation = QDateTime(dtpOperation->date(), dtpOperTime->time());
            o.FinalDiagnosis = txtMedDiagnosis->toPlainText();
            // With No checked the procedures go out empty, whatever the disabled box still holds;
            // the operation's date and time are taken from the pickers in both cases.
            o.Procedures = optWithOperation[0]->isChecked() ? txtOperation->text() : QString();
            o.MedicalFees = txtMedicalFees->toPlainText();
            o.Remarks = txtRemarks->toPlainText();
            o.RecordStatus = index == 1 ? QStringLiteral("F") : QStringLiteral("S");
            o.PatientName = m_patientName.trimmed();
            o.InOut = m_inOut;
            core::GetServerDate();
            userId = core::validateTransactionUser(this);
        }))
        return;
    if (userId.isEmpty())
        return;
    // The order carries two users: the one just validated and the one signed in at the
    // workstation, who may differ.
    o.UserID = userId;
    o.SignedInUserID = core::session().CurrentUser.EmployeeCode;
    o.ServerDate = core::session().ServerDate;
    // The box comes once the transaction has rolled back, as it leaves the lambda.
    const bool sent = ui::attempt(this, [&] {
        db::Connection &c = *core::session().connection;
        db::Transaction t(c);
        sendDischargeNotice(c, o);
        // An exception from sendDischargeNotice skips this line, so the order is kept whole or not
        // at all.
        t.commit();
    });
    if (!sent)
        return;
    // A final notice ends the dialog as accepted. A preliminary save keeps it open and reloads, so
    // that buttons and status show what is now stored.
    if (index == 1)
        accept();
    else
        Form_Load();
}

// After the confirmation each round asks for a user. An empty answer leads to the question whether
// to try again, and Yes starts the next round; a valid user leads to one revoking, whose outcome
// ends the method.
void frmHBPS::cmdRevoke_Click()
{
    if (ui::showMessage(this, QStringLiteral("Are you sure you want to revoke the discharge order?"), QStringLiteral("Confirmation"),
                        ui::Icon::Question, QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    for (;;) {
        const QString userId = core::validateCancellingUser(this);
        if (!userId.isEmpty()) {
            const bool revoked = ui::attempt(this, [&] {
                // The remarks are read from the session here, after the validation of this round,
                // so they must not be fetched before the loop.
                revokeDischargeNotice(*core::session().connection, m_idNum, core::session().CurrentUser.EmployeeCode, userId,
                                      core::session().ValidationRemarks);
            });
            // A failed revoking does not go round again; the dialog stays open with the order as
            // it was loaded.
            if (!revoked)
                return;
            ui::showMessage(this, QStringLiteral("Discharge order successfully revoked."), QStringLiteral("Notification"),
                            ui::Icon::Warning);
            accept();
            return;
        }
        if (ui::showMessage(this,
                            QStringLiteral("You have entered invalid user information! \nAre you sure you want to revoke  Discharge Order?"),
                            QStringLiteral("Confirmation"), ui::Icon::Information, QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
            return;
    }
}

// Tests the status of the last load and does not ask the database, so a change made elsewhere is
// seen after the next load. While the status is not Y, a tick does nothing.
void frmHBPS::Timer1_Timer()
{
    if (m_loadedStatus != u"Y")
        return;
    // Stopped before the message, because the box runs its own event loop: the timer would go on
    // firing in it and open another box each second.
    Timer1->stop();
    ui::showMessage(this, QStringLiteral("The patient`s Processing Sheet has been forwarded to Billing department."),
                    QStringLiteral("Notification"), ui::Icon::Information);
    reject();
}

} // namespace discharge
