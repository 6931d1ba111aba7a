// The main window's polls and the alerts they drive: the toolbar's notification buttons, their colours
// and sounds, and the desktop assistant's discharge-notice announcement.
#include "mdiORMenu.h"

#include "AgentCharacter.h"
#include "AlertColours.h"
#include "ErrorBox.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "SoundPlayer.h"
#include "poll_queries.h"

#include <QDir>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace shell {

namespace {

const QString DischargeNoticeText = QStringLiteral("You have discharge notice.");

// The face colour of a notification button.
void paintButton(QWidget *button, const QColor &colour)
{
    QPalette p = button->palette();
    p.setColor(QPalette::Button, colour);
    button->setPalette(p);
}

} // namespace

// Creates the toolbar's alert widgets and hides them all; the polls show them later. It must run
// before any poll, since setAlertShown expects each control to have its action in m_alertActions.
void mdiORMenu::createAlerts()
{
    // Stores the new button in the member passed by reference and records its toolbar action. The
    // picture is used only when the caption is empty, so the revoked-requests button can pass a
    // blank one.
    const auto addButton = [this](QToolButton *&button, const char *name, const QString &caption, const QColor &colour,
                                  QStyle::StandardPixmap picture) {
        button = new QToolButton(Toolbar1);
        button->setObjectName(QString::fromLatin1(name));
        // The fill comes from the palette, which is what paintButton changes.
        button->setAutoFillBackground(true);
        if (caption.isEmpty())
            button->setIcon(style()->standardIcon(picture));
        else
            button->setText(caption);
        paintButton(button, colour);
        m_alertActions.insert(button, Toolbar1->addWidget(button));
    };
    addButton(cmdRequestSched, "cmdRequestSched", {}, blinkColour(BlinkingButton::RequestSched, true),
              QStyle::SP_FileDialogNewFolder);
    addButton(cmdAdmissions, "cmdAdmissions", {}, QColor(255, 255, 255), QStyle::SP_ArrowUp);
    addButton(cmdCommunication, "cmdCommunication", {}, QColor(64, 64, 0), QStyle::SP_DialogApplyButton);
    cmdCommunication->setToolTip(
        QStringLiteral("There are available verified result(s) for printing! Click to view the results...."));
    addButton(cmdPanicLab, "cmdPanicLab", {}, QColor(255, 0, 0), QStyle::SP_MessageBoxWarning);
    txtPanic = new QLineEdit(QStringLiteral("Panic Value Results"), Toolbar1);
    txtPanic->setObjectName(QStringLiteral("txtPanic"));
    txtPanic->setReadOnly(true);
    txtPanic->setFrame(false);
    txtPanic->setCursor(Qt::PointingHandCursor);
    QPalette red = txtPanic->palette();
    red.setColor(QPalette::Text, Qt::red);
    // The field's background takes the button colour, so the text looks like a label on the
    // toolbar.
    red.setColor(QPalette::Base, red.color(QPalette::Button));
    txtPanic->setPalette(red);
    txtPanic->setFixedWidth(txtPanic->fontMetrics().horizontalAdvance(txtPanic->text()) + 12);
    m_alertActions.insert(txtPanic, Toolbar1->addWidget(txtPanic));
    addButton(cmdRevokedRequests, "cmdRevokedRequests", QStringLiteral("R"), QColor(255, 255, 0), {});
    QFont bold = cmdRevokedRequests->font();
    bold.setBold(true);
    cmdRevokedRequests->setFont(bold);
    for (QAction *alert : std::as_const(m_alertActions))
        alert->setVisible(false);
}

QWidget *mdiORMenu::alertControl(const QString &name) const
{
    for (auto it = m_alertActions.constBegin(); it != m_alertActions.constEnd(); ++it)
        if (it.key()->objectName() == name)
            return it.key();
    return nullptr;
}

bool mdiORMenu::isAlertShown(const QString &name) const
{
    const QAction *alert = m_alertActions.value(alertControl(name));
    return alert && alert->isVisible();
}

void mdiORMenu::setAlertShown(QWidget *control, bool shown)
{
    // A toolbar shows and hides its widgets through their actions.
    m_alertActions.value(control)->setVisible(shown);
}

void mdiORMenu::playSound(const QString &fileName)
{
    m_sounds->play(QDir(m_env.programFolder).filePath(fileName));
}

// Runs one poll's database read and says whether it completed. On false the callers leave the
// alert as it was, so an outage neither raises nor clears one.
template<class Read>
bool mdiORMenu::pollRead(const QString &poll, Read &&read)
{
    try {
        read();
    } catch (const std::exception &e) {
        // The gate takes the failure before the box opens: a poll that fails while the box is still
        // open finds the outage already reported.
        if (m_pollErrors.failed(poll))
            ui::ShowErrorMessage(e, this);
        else
            qWarning("Poll %s failed again: %s", qPrintable(poll), e.what());
        return false;
    }
    m_pollErrors.answered(poll);
    return true;
}

void mdiORMenu::Check_Schedule_Requests()
{
    schedulePoll(QStringLiteral("Timer2"), cmdRequestSched, QStringLiteral("Scheds.wav"), &scheduleRequestsWaiting);
}

void mdiORMenu::Check_Confirmed_Admissions()
{
    schedulePoll(QStringLiteral("tmrAdmissions"), cmdAdmissions, QStringLiteral("Admits.wav"),
                 &admittedPatientsWithScheduleWaiting);
}

// Shared by the two schedule polls, which differ in timer, button, sound and query. The named
// timer is restarted before the read, so a failing read does not end the polling; if handling the
// timers fails, the read is skipped.
void mdiORMenu::schedulePoll(const QString &timerName, QWidget *button, const QString &sound,
                             bool (*read)(db::Connection &))
{
    m_scheduleBlinkOn = false;
    if (!ui::attempt(this, [&] {
            Timer1->stop();
            timer(timerName)->start();
        }))
        return;
    // The read and its button tell the user nothing: the poll runs again five seconds later. The log does.
    try {
        const bool waiting = read(core::connection());
        setAlertShown(button, waiting);
        if (waiting) {
            tmrScheds->start(500);
            playSound(sound);
        }
    } catch (const std::exception &e) {
        qWarning("Poll %s failed: %s", qPrintable(timerName), e.what());
    }
}

// Paints both buttons in the same phase, shown or not, then flips it. A poll resets the phase to
// false, so the next ticks give the bright colour, the menu bar's, the bright one again, 500 ms
// each.
void mdiORMenu::tmrScheds_Timer()
{
    paintButton(cmdRequestSched, blinkColour(BlinkingButton::RequestSched, m_scheduleBlinkOn));
    paintButton(cmdAdmissions, blinkColour(BlinkingButton::Admissions, m_scheduleBlinkOn));
    m_scheduleBlinkOn = !m_scheduleBlinkOn;
}

// Shows the button while verified results wait for this station. Of the three polls that start the
// colour cycle, this is the one that can stop it; the panic-value and revoked-request polls leave
// that to its next run.
void mdiORMenu::tmrComm_Timer()
{
    bool waiting = false;
    if (!pollRead(QStringLiteral("tmrComm"), [&] {
            waiting = verifiedResultsToPrint(core::connection(), core::session().StationCode);
        }))
        return;
    setAlertShown(cmdCommunication, waiting);
    // The cycle also serves the panic-value and revoked-request buttons: it stops only when none shows.
    if (waiting)
        tmrButton->start();
    else if (!isAlertShown(QStringLiteral("cmdPanicLab")) && !isAlertShown(QStringLiteral("cmdRevokedRequests")))
        tmrButton->stop();
}

// The three buttons share one step, and hidden ones are skipped without holding it back, so those
// on show stay in phase.
void mdiORMenu::tmrButton_Timer()
{
    const std::pair<QToolButton *, CyclingButton> buttons[] = {
        {cmdCommunication, CyclingButton::Communication},
        {cmdRevokedRequests, CyclingButton::RevokedRequests},
        {cmdPanicLab, CyclingButton::PanicLab},
    };
    for (const auto &[button, which] : buttons) {
        if (m_alertActions.value(button)->isVisible())
            paintButton(button, cycleColour(which, m_alertColorStep));
    }
    // Keeps the step in 0 to 11: after 11 comes (11 + 1) % 12 = 0. Those two share a colour, so
    // the turn of the cycle holds it for two ticks.
    m_alertColorStep = (m_alertColorStep + 1) % 12;
}

// Shows or hides the panic button and its text together. The sound is not played here:
// tmrPlayPanicValue plays it on its own ticks, the first after one interval, until a poll finds
// nothing unread.
void mdiORMenu::tmrLBAbnormal_Timer()
{
    bool unread = false;
    if (!pollRead(QStringLiteral("tmrLBAbnormal"),
                  [&] { unread = panicValuesUnread(core::connection(), core::session().StationCode); }))
        return;
    setAlertShown(cmdPanicLab, unread);
    setAlertShown(txtPanic, unread);
    if (!unread) {
        tmrPlayPanicValue->stop();
        return;
    }
    if (!tmrButton->isActive())
        tmrButton->start();
    // Started once: a poll that finds the values again keeps the sound's five-second beat.
    if (!tmrPlayPanicValue->isActive())
        tmrPlayPanicValue->start();
}

void mdiORMenu::tmrPlayPanicValue_Timer()
{
    playSound(QStringLiteral("PanicValue.wav"));
}

void mdiORMenu::tmrRevokedRequests_Timer()
{
    bool waiting = false;
    if (!pollRead(QStringLiteral("tmrRevokedRequests"),
                  [&] { waiting = revokedRequestsUnacknowledged(core::connection(), core::session().StationCode); }))
        return;
    setAlertShown(cmdRevokedRequests, waiting);
    if (waiting && !tmrButton->isActive())
        tmrButton->start();
}

// Also called directly once the notice screens close. The timer rests for the whole run, so an
// open error box cannot let in a second tick, and it starts again whether or not the read
// succeeded.
void mdiORMenu::tmrNotice_Timer()
{
    tmrNotice->stop();
    int notices = 0;
    // A failed read keeps the announcement as it was; the poll goes on at its next tick.
    if (pollRead(QStringLiteral("tmrNotice"), [&] { notices = dischargeNoticeCount(core::connection()); })) {
        // Stopped first so that the repeat counts from the announcement made now; with no notices
        // it stays stopped.
        tmrMerlin->stop();
        if (notices > 0) {
            Announce_DischargeNotice();
            tmrMerlin->start();
        } else {
            Agent1->Stop();
            Agent1->Hide();
        }
    }
    tmrNotice->start();
}

void mdiORMenu::tmrMerlin_Timer()
{
    Announce_DischargeNotice();
}

void mdiORMenu::Announce_DischargeNotice()
{
    Agent1->Show();
    Agent1->Play(QStringLiteral("announce"));
    Agent1->Speak(DischargeNoticeText);
}

void mdiORMenu::cmdRequestSched_Click()
{
    ui::attempt(this, [this] { core::screens().open(QStringLiteral("frmCommunicationSchedule"), this); });
}

// Acts only if ScheduleCalendarFocused is set, and clears the flag before opening, so one setting
// opens the screen once.
void mdiORMenu::cmdRequestSched_MouseUp()
{
    core::Session &s = core::session();
    if (!s.ScheduleCalendarFocused)
        return;
    s.ScheduleCalendarFocused = false;
    cmdRequestSched_Click();
}

void mdiORMenu::cmdAdmissions_Click()
{
    ui::attempt(this, [this] { core::screens().open(QStringLiteral("frmAdmittedPatients"), this); });
}

// Both timers rest while the screen opens. The poll run at the end sets the button from fresh data
// and stops the cycle again if it finds no alert left.
void mdiORMenu::cmdCommunication_Click()
{
    // Every error here is ignored: the poll and the cycle come back either way.
    tmrButton->stop();
    tmrComm->stop();
    try {
        core::screens().open(QStringLiteral("frmAutoPrint"), this);
    } catch (const std::exception &e) {
        qWarning("Verified results not shown: %s", e.what());
    }
    tmrButton->start();
    tmrComm->start();
    tmrComm_Timer();
}

void mdiORMenu::cmdPanicLab_Click()
{
    ui::attempt(this, [this] { core::screens().open(QStringLiteral("frmPanicValues"), this); });
}

void mdiORMenu::txtPanic_Click()
{
    cmdPanicLab_Click();
}

void mdiORMenu::cmdRevokedRequests_Click()
{
    ui::attempt(this, [this] { core::screens().open(QStringLiteral("frmRevokedRequests"), this); });
}

void mdiORMenu::mnuListDischargeNotice_Click()
{
    openDischargeNotices();
}

void mdiORMenu::Agent1_Click(const QString &characterId)
{
    if (characterId == QLatin1String("merlin"))
        openDischargeNotices();
}

// Silences the character, then goes through up to two screens. The second opens only if the first
// reported back through the session: DischargeNoticeValid must be true by then, and
// DischargeNoticeIdNum names the admission.
void mdiORMenu::openDischargeNotices()
{
    Agent1->Stop();
    Agent1->Hide();
    ui::attempt(this, [this] {
        core::Session &s = core::session();
        // Cleared beforehand, so a choice left from an earlier visit cannot open the second
        // screen.
        s.DischargeNoticeValid = false;
        s.DischargeNoticeIdNum.clear();
        if (core::screens().open(QStringLiteral("frmDischargeNotice"), this) && s.DischargeNoticeValid)
            core::screens().open(QStringLiteral("frmClearPatient"), this, {{QStringLiteral("IdNum"), s.DischargeNoticeIdNum}});
    });
    // Counts the notices again at once instead of waiting for the next tick, so the announcement
    // follows what was just done.
    tmrNotice_Timer();
}

// A line edit has no click signal, so txtPanic gets its click from the left-button release here.
// The event type is tested before the cast, which is valid only for mouse events. The event is
// then passed on, so the widgets still handle the release themselves.
bool mdiORMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == cmdRequestSched)
            cmdRequestSched_MouseUp();
        else if (watched == txtPanic)
            txtPanic_Click();
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace shell
