/*
 * Shows whether piped oxygen is on for a patient and records switching it on or off. The first
 * showing loads the rate and any running supply, which settles the option that can be chosen, the
 * times and the amount due. Save passes these texts through record() to recordPipedSupply() and
 * closes the dialog only when that reports success. The amount is worked out once at loading and
 * is not renewed while the dialog stays open.
 */
#include "frmPipe.h"

#include "ChargeLine.h"
#include "Connection.h"
#include "ErrorBox.h"
#include "MessageBox.h"
#include "NumberText.h"
#include "PipedOxygen.h"
#include "Session.h"
#include "dialog_frame.h"
#include "modGlobals.h"
#include "piped_oxygen_queries.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace charges {

namespace {
const QString Notification = QStringLiteral("Notification");
}

frmPipe::frmPipe(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

void frmPipe::createControls()
{
    setObjectName(QStringLiteral("frmPipe"));
    lblPSI = new QLabel(QStringLiteral("PIPE IN"), this);
    lblPSI->setObjectName(QStringLiteral("lblPSI"));
    core::makeHeading(lblPSI);
    imgLegend = new QToolButton(this);
    imgLegend->setObjectName(QStringLiteral("imgLegend"));
    imgLegend->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    imgLegend->setAutoRaise(true);
    lblCode = new QLabel(this);
    lblCode->setObjectName(QStringLiteral("lblCode"));
    lblDescription = new QLabel(this);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    // The three boxes are read-only: the rate and both times come from Form_Load(), and the start
    // time is sent exactly as shown.
    const auto field = [this](const char *name) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setReadOnly(true);
        return box;
    };
    txtTank = field("txtTank");
    txtStart = field("txtStart");
    txtEnd = field("txtEnd");
    lblConsumed = new QLabel(this);
    lblConsumed->setObjectName(QStringLiteral("lblConsumed"));
    // The position gives the meaning used throughout: Option1[0] is ON, Option1[1] is OFF.
    const char *const options[] = {"ON", "OFF"};
    for (int i = 0; i < 2; ++i) {
        Option1[i] = new QRadioButton(QString::fromLatin1(options[i]), this);
        Option1[i]->setObjectName(QStringLiteral("Option1%1").arg(i));
    }
    lblSave = new QToolButton(this);
    lblSave->setObjectName(QStringLiteral("lblSave"));
    lblSave->setText(QStringLiteral("Save"));
    lblSave->setAutoRaise(true);
    lblExit0 = new QToolButton(this);
    lblExit0->setObjectName(QStringLiteral("lblExit0"));
    lblExit0->setText(QStringLiteral("Exit"));
    lblExit0->setAutoRaise(true);
}

void frmPipe::buildLayout()
{
    auto *heading = new QHBoxLayout;
    heading->addWidget(lblPSI);
    heading->addStretch();
    heading->addWidget(imgLegend);
    auto *fields = new QGridLayout;
    fields->addWidget(lblCode, 0, 0);
    fields->addWidget(lblDescription, 0, 1, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("Rate/hr"), this), 1, 0);
    fields->addWidget(txtTank, 1, 1, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("Starting Time"), this), 2, 0);
    fields->addWidget(txtStart, 2, 1, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("Time Stopped"), this), 3, 0);
    fields->addWidget(txtEnd, 3, 1, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("Total Amount"), this), 4, 0);
    fields->addWidget(lblConsumed, 4, 1, 1, 2);
    fields->addWidget(Option1[0], 5, 1);
    fields->addWidget(Option1[1], 5, 2);
    auto *commands = new QHBoxLayout;
    commands->addStretch();
    commands->addWidget(lblSave);
    commands->addWidget(lblExit0);
    QVBoxLayout *inner = core::borderedLayout(this);
    inner->addLayout(heading);
    inner->addLayout(fields);
    inner->addLayout(commands);
    resize(380, sizeHint().height());
}

void frmPipe::connectSignals()
{
    connect(imgLegend, &QToolButton::clicked, this, &QDialog::reject);
    connect(lblExit0, &QToolButton::clicked, this, &QDialog::reject);
    connect(lblSave, &QToolButton::clicked, this, &frmPipe::lblSave_Click);
}

void frmPipe::loadLookups()
{
}

// Loading waits for the first showing rather than the constructor, because it needs the patient
// and item members, which are still unset while the dialog is being built. A later showing does
// not load again.
void frmPipe::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_loaded)
        Form_Load();
}

void frmPipe::Form_Load()
{
    // Set before the database is asked, so a load that fails is not repeated by the next showing.
    m_loaded = true;
    ui::attempt(this, [this] {
        db::Connection &c = core::connection();
        core::GetServerDate();
        // Taken once, after GetServerDate(), so that the stop time shown and the hours charged
        // rest on the same moment.
        const QDateTime now = core::session().ServerDate;
        const std::optional<QString> rate = pipedOxygenRate(c, m_code);
        // Without a rate the code, description and rate stay blank, but the running supply is
        // still looked up.
        if (rate) {
            lblCode->setText(u' ' + m_code);
            lblDescription->setText(u' ' + m_description);
            txtTank->setText(*rate);
        }
        const std::optional<PipedSupply> on = pipedSupplyOn(c, m_idNum.trimmed());
        // With no supply running there is nothing to switch off, so OFF is disabled and the
        // present time becomes the start.
        if (!on) {
            Option1[1]->setEnabled(false);
            txtStart->setText(pipeTimeText(now));
            return;
        }
        // From here on the ID as stored with the running supply is used, so record() sends that
        // form.
        m_idNum = on->IDNUM;
        txtStart->setText(pipeTimeText(on->openingtime));
        txtEnd->setText(pipeTimeText(now));
        // No total without a rate to charge by.
        if (const std::optional<double> perHour = strictNumber(txtTank->text()))
            lblConsumed->setText(core::PlainNumber(*perHour * double(hourBoundaries(on->openingtime, now))));
        // A running supply cannot be switched on a second time; OFF is the one choice left.
        Option1[0]->setEnabled(false);
        Option1[1]->setEnabled(true);
    });
}

void frmPipe::lblSave_Click()
{
    if (Option1[1]->isChecked()) {
        // An amount of 0 blocks switching off. A supply begun at 10:01 and loaded at 10:59 has
        // passed no hour boundary, so it is refused here; reopening the dialog after 11:00 gives
        // one hour.
        if (cellNumber(lblConsumed->text()) <= 0) {
            ui::showMessage(this, QStringLiteral("Total Consumed is Zero(0), You are not Allow to Save this Amount"),
                            QStringLiteral("Surgivant"), ui::Icon::Information);
            return;
        }
        // Switching off records the closing, so the supply stops being charged.
        if (record(QStringLiteral("1")))
            accept();
        return;
    }
    if (record(Option1[0]->isChecked() ? QStringLiteral("0") : QStringLiteral("1")))
        accept();
}

// Sends the call with flag "0" for on or "1" for off, and returns true only when the dialog may
// close. A failed call or an unsettled commit returns false and keeps it open with its contents.
bool frmPipe::record(const QString &flag)
{
    PipedSupplyRecord record;
    if (!ui::attempt(this, [&] {
            const core::Session &s = core::session();
            // The values are matched to the call's fields by position, so their order must follow
            // that struct. The empty string is the slip number, which recordPipedSupply() fills in
            // when switching on.
            record = recordPipedSupply(core::connection(), {s.StationCode, m_hospNum, m_idNum, m_code, txtStart->text(),
                                                            s.CurrentUser.EmployeeCode, QString(), lblConsumed->text(), flag});
        }))
        return false;
    const QString unanswered = QStringLiteral("The database stopped answering while the piped oxygen was being switched on.");
    switch (record.Commit.outcome) {
    // Nothing was stored, so Save stays enabled; saving again draws a slip number anew.
    case db::CommitOutcome::RolledBack:
        ui::showMessage(this, unanswered + QStringLiteral(" Once it answered again, it was found not switched on. Please save again."),
                        Notification, ui::Icon::Warning);
        return false;
    case db::CommitOutcome::Unknown:
        // Another Save could switch on a second supply.
        lblSave->setEnabled(false);
        ui::showMessage(this,
                        QStringLiteral("The database stopped answering while the piped oxygen was being switched on, and it "
                                       "cannot be found out whether it was switched on under charge slip ")
                            + record.ChargeSlip
                            + QStringLiteral(". Close this window and open it again to see whether the supply is on."),
                        Notification, ui::Icon::Critical);
        return false;
    case db::CommitOutcome::Committed:
        // The user is told only if the commit had to be looked up; an ordinary success closes
        // without a message.
        if (record.Commit.lookedUp)
            ui::showMessage(this,
                            unanswered + QStringLiteral(" Once it answered again, it was found switched on under charge slip ")
                                + record.ChargeSlip + QStringLiteral("."),
                            Notification, ui::Icon::Information);
        break;
    }
    return true;
}

} // namespace charges
