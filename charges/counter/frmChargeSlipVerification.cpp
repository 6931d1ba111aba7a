/*
 * Shows the next plain charge slip number and lets the user store another one. Each activation of
 * the window reloads the number and the station labels and decides whether the station search is
 * open. Save, a picked station and certain keys in the number box all lead to SetNextChargeSlip,
 * which moves the typed number up to the first unused one and stores it under a row lock. The
 * station is for display only: it is not passed to the counter functions.
 */
#include "frmChargeSlipVerification.h"

#include "ChargeLookups.h"
#include "ChargeSlipCounter.h"
#include "ErrorBox.h"
#include "MessageBox.h"
#include "ProcessState.h"
#include "Session.h"
#include "SharedComponents.h"
#include "clsCodeSearch.h"
#include "Transaction.h"
#include "counter_queries.h"
#include "dialog_frame.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

namespace charges {

namespace {
const QString Notification = QStringLiteral("Notification");
const QString EveryStation = QStringLiteral("ALL");
} // namespace

frmChargeSlipVerification::frmChargeSlipVerification(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    createControls();
    buildLayout();
    connect(imgLegend1, &QToolButton::clicked, this, &QDialog::reject);
    connect(imgSearch, &QToolButton::clicked, this, &frmChargeSlipVerification::imgSearch_Click);
    connect(lblExit0, &QToolButton::clicked, this, &QDialog::reject);
    connect(lblExit1, &QToolButton::clicked, this, [this] {
        SetNextChargeSlip();
        accept();
    });
}

void frmChargeSlipVerification::createControls()
{
    setObjectName(QStringLiteral("frmChargeSlipVerification"));
    lblHeading = new QLabel(QStringLiteral("Charge Slip Sequence Number"), this);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    core::makeHeading(lblHeading);
    imgLegend1 = new QToolButton(this);
    imgLegend1->setObjectName(QStringLiteral("imgLegend1"));
    imgLegend1->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    imgLegend1->setAutoRaise(true);
    lblCaptionStation = new QLabel(QStringLiteral("Nurse Station"), this);
    lblStation0 = new QLabel(this);
    lblStation0->setObjectName(QStringLiteral("lblStation0"));
    lblStation1 = new QLabel(this);
    lblStation1->setObjectName(QStringLiteral("lblStation1"));
    imgSearch = new QToolButton(this);
    imgSearch->setObjectName(QStringLiteral("imgSearch"));
    imgSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    imgSearch->setToolTip(QStringLiteral("Nurse Station"));
    imgSearch->setAutoRaise(true);
    // Stays off until Form_Activate has found that the user's recorded station is "ALL".
    imgSearch->setEnabled(false);
    lblCaptionChargeSlip = new QLabel(QStringLiteral("Charge Slip #"), this);
    txtChargeSlip = new QLineEdit(this);
    txtChargeSlip->setObjectName(QStringLiteral("txtChargeSlip"));
    // The filter lets this dialog see each key before the line edit does, so it can swallow keys
    // or store the number.
    txtChargeSlip->installEventFilter(this);
    lblExit0 = new QToolButton(this);
    lblExit0->setObjectName(QStringLiteral("lblExit0"));
    lblExit0->setText(QStringLiteral("Close"));
    lblExit0->setAutoRaise(true);
    lblExit1 = new QToolButton(this);
    lblExit1->setObjectName(QStringLiteral("lblExit1"));
    lblExit1->setText(QStringLiteral("Save"));
    lblExit1->setAutoRaise(true);
}

void frmChargeSlipVerification::buildLayout()
{
    auto *heading = new QHBoxLayout;
    heading->addWidget(lblHeading);
    heading->addStretch();
    heading->addWidget(imgLegend1);
    auto *fields = new QGridLayout;
    fields->addWidget(lblCaptionStation, 0, 0);
    fields->addWidget(lblStation0, 0, 1);
    fields->addWidget(lblStation1, 0, 2);
    fields->addWidget(imgSearch, 0, 3);
    fields->addWidget(lblCaptionChargeSlip, 1, 0);
    fields->addWidget(txtChargeSlip, 1, 1, 1, 3);
    auto *commands = new QHBoxLayout;
    commands->addStretch();
    commands->addWidget(lblExit1);
    commands->addWidget(lblExit0);
    QVBoxLayout *inner = core::borderedLayout(this);
    inner->addLayout(heading);
    inner->addLayout(fields);
    inner->addLayout(commands);
}

// Activation comes again after a message box or the station list closes, so Form_Activate must
// bear being run repeatedly.
bool frmChargeSlipVerification::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return QDialog::event(event);
}

void frmChargeSlipVerification::Form_Activate()
{
    ui::attempt(this, [&] {
        const core::Session &s = core::session();
        // Replaces whatever is in the box with the stored number, so a typed number that was not
        // stored is lost on the next activation. Without a counter row the box keeps its text.
        if (const std::optional<qint64> next = nextPlainSlipValue(core::connection()))
            txtChargeSlip->setText(QString::number(*next));
        // The screen's own boxes and the station list activate it again when they close: a station
        // picked stays shown.
        const bool picked = !m_stationCode.isEmpty();
        lblStation0->setText(picked ? m_stationCode : s.StationCode);
        lblStation1->setText(picked ? m_stationName : s.StationName);
        // A user with no recorded station gives an empty string here, which leaves the search
        // disabled.
        imgSearch->setEnabled(
            userStation(core::connection(), s.CurrentUser.EmployeeCode).compare(EveryStation, Qt::CaseInsensitive) == 0);
    });
}

void frmChargeSlipVerification::imgSearch_Click()
{
    // Set as the last step of the attempt, so a cancelled search or an error on the way leaves it
    // false and nothing is stored.
    bool picked = false;
    ui::attempt(this, [&] {
        components::clsCodeSearch *search = &core::codeSearch();
        search->setSearchMode(true);
        if (!search->SearchListing(QString(), components::Stations))
            return;
        m_stationCode = search->StationRecord().ResultCode;
        m_stationName = search->StationRecord().Station;
        lblStation0->setText(m_stationCode);
        lblStation1->setText(m_stationName);
        if (const std::optional<qint64> next = nextPlainSlipValue(core::connection()))
            txtChargeSlip->setText(QString::number(*next));
        picked = true;
    });
    if (picked)
        SetNextChargeSlip();
}

// Checks the typed number, then searches and stores within one transaction. If 120 is typed while
// C120O and C121O are used, 122 is stored and shown. A number that is free already is stored
// unchanged.
void frmChargeSlipVerification::SetNextChargeSlip()
{
    ui::attempt(this, [&] {
        static const QRegularExpression wholeNumber(QStringLiteral("^[0-9]+$"));
        const QString typed = txtChargeSlip->text().trimmed();
        // Signs, points and letters fail the pattern and become 0. A string of digits too long for
        // 64 bits also gives 0 from toLongLong, so the one test below refuses them all.
        qint64 value = wholeNumber.match(typed).hasMatch() ? typed.toLongLong() : 0;
        if (value <= 0) {
            ui::showMessage(this, QStringLiteral("Please enter a valid charge slip number."), Notification,
                            ui::Icon::Information);
            return;
        }
        db::Connection &c = core::connection();
        // Carries the outcome out of the block, so that the message boxes open after the
        // transaction has ended and the row is not held while the user reads them.
        bool counted = false;
        {
            // The counter row is held from the check to the store: a draw at another workstation waits.
            db::Transaction tx(c);
            if (const std::optional<HeldCounter> counter = holdPlainSlipCounter(c)) {
                // The candidate is tested in the plain form whatever the format settings.
                while (core::IsReferenceNumberUsed(QStringLiteral("C%1O").arg(value)))
                    ++value;
                // The value itself is stored, not the one after it, because the counter holds the
                // number that the next draw hands out.
                setNextPlainSlipValue(c, counter->counterId, value);
                tx.commit();
                counted = true;
            }
        }
        if (!counted) {
            ui::showMessage(this, NoCounterRowText(), Notification, ui::Icon::Information);
            return;
        }
        txtChargeSlip->setText(QString::number(value));
        ui::showMessage(this, QStringLiteral("Available Charge Slip Number : ") + QString::number(value), Notification,
                        ui::Icon::Information);
    });
}

// Keys in the number box fall into three groups: an apostrophe is swallowed, editing keys and
// accepted characters go on to the line edit, and other keys that produce text, Enter among them,
// store the number and are consumed.
bool frmChargeSlipVerification::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtChargeSlip && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        if (text == QStringLiteral("'"))
            return true;
        // Keys without text, such as Shift or the function keys, count as editing so that they do
        // not trigger a store.
        const bool editing = key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete
                             || key->key() == Qt::Key_Left || key->key() == Qt::Key_Right
                             || key->key() == Qt::Key_Home || key->key() == Qt::Key_End || text.isEmpty();
        // The range from "." to "9" covers ".", "/" and the ten digits. The first two can
        // therefore be typed, but SetNextChargeSlip refuses a number that contains them.
        const bool passes = editing || (text.size() == 1 && text.at(0) >= u'.' && text.at(0) <= u'9');
        if (!passes) {
            SetNextChargeSlip();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Handles keys that reach the dialog itself, as when another control has the focus. Apart from the
// apostrophe they keep the QDialog behaviour, such as Escape closing the window.
void frmChargeSlipVerification::keyPressEvent(QKeyEvent *event)
{
    if (event->text() == QStringLiteral("'"))
        return;
    QDialog::keyPressEvent(event);
}

} // namespace charges
