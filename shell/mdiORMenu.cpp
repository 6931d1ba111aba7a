// The main window itself: its controls, layout, status bar and timers, its place on the screen, its
// activation and its shut-down. The menus, toolbar, polls and start-up have files of their own.
#include "mdiORMenu.h"

#include "AgentCharacter.h"
#include "ChargeLookups.h"
#include "Connection.h"
#include "ProcessState.h"
#include "ReportEngine.h"
#include "Session.h"
#include "SharedComponents.h"
#include "SoundPlayer.h"
#include "StationLog.h"
#include "modGlobals.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QLockFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <algorithm>
#include <initializer_list>

namespace shell {

namespace {

// The MDI area that draws the background picture over its whole face.
class PictureArea : public QMdiArea
{
public:
    explicit PictureArea(QWidget *parent) : QMdiArea(parent) {}
    void setPicture(const QPixmap &picture)
    {
        m_picture = picture;
        // A scroll area paints on its viewport, so the update has to go there and not to the area
        // itself.
        viewport()->update();
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // Without a picture the normal background is drawn. With one the base painting is left
        // out, and the picture is stretched to the viewport without keeping its proportions.
        if (m_picture.isNull()) {
            QMdiArea::paintEvent(event);
            return;
        }
        QPainter p(viewport());
        p.drawPixmap(viewport()->rect(), m_picture);
    }

private:
    QPixmap m_picture;
};

} // namespace

// The order of the steps matters: buildLayout and connectSignals use the pointers that
// createControls fills, and loadLookups starts the clock whose tick connectSignals has wired. The
// poll timers are only created here, not started.
mdiORMenu::mdiORMenu(StartupEnvironment environment, QWidget *parent)
    : QMainWindow(parent), m_env(std::move(environment))
{
    setObjectName(QStringLiteral("mdiORMenu"));
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

mdiORMenu::~mdiORMenu()
{
    // Covers a window destroyed without having been closed; after a close the call returns at
    // once. It has to run here, while the child widgets and timers still exist, because the base
    // class deletes them afterwards.
    Form_Unload();
}

void mdiORMenu::createControls()
{
    m_mdiArea = new PictureArea(this);
    m_mdiArea->setObjectName(QStringLiteral("mdiArea"));
    // A window closed gives the front back to the one the user was in before it (the chart a viewer was
    // opened from), not to the first one opened (the patient list).
    m_mdiArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    createMenus();
    createToolbar();
    createStatusBar();
    createTimers();
    Agent1 = new media::AgentCharacter(this);
    m_sounds = new media::SoundPlayer(this);
}

void mdiORMenu::buildLayout()
{
    setCentralWidget(m_mdiArea);
    addToolBar(Qt::TopToolBarArea, Toolbar1);
    // On a smaller screen the status bar would open below its lower edge.
    QSize size(1280, 800);
    // The smaller value counts for each side: with 1024 x 728 free the window opens at that size,
    // with 1920 x 1040 free it keeps 1280 x 800.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size());
    resize(size);
}

void mdiORMenu::connectSignals()
{
    connect(mnuWindow, &QMenu::aboutToShow, this, &mdiORMenu::refreshWindowList);
    connect(Timer1, &QTimer::timeout, this, &mdiORMenu::Timer1_Timer);
    connect(Timer2, &QTimer::timeout, this, &mdiORMenu::Check_Schedule_Requests);
    connect(tmrAdmissions, &QTimer::timeout, this, &mdiORMenu::Check_Confirmed_Admissions);
    connect(tmrScheds, &QTimer::timeout, this, &mdiORMenu::tmrScheds_Timer);
    connect(tmrComm, &QTimer::timeout, this, &mdiORMenu::tmrComm_Timer);
    connect(tmrButton, &QTimer::timeout, this, &mdiORMenu::tmrButton_Timer);
    connect(tmrLBAbnormal, &QTimer::timeout, this, &mdiORMenu::tmrLBAbnormal_Timer);
    connect(tmrPlayPanicValue, &QTimer::timeout, this, &mdiORMenu::tmrPlayPanicValue_Timer);
    connect(tmrRevokedRequests, &QTimer::timeout, this, &mdiORMenu::tmrRevokedRequests_Timer);
    connect(tmrNotice, &QTimer::timeout, this, &mdiORMenu::tmrNotice_Timer);
    connect(tmrMerlin, &QTimer::timeout, this, &mdiORMenu::tmrMerlin_Timer);
    connect(cmdRequestSched, &QToolButton::clicked, this, &mdiORMenu::cmdRequestSched_Click);
    connect(cmdAdmissions, &QToolButton::clicked, this, &mdiORMenu::cmdAdmissions_Click);
    connect(cmdCommunication, &QToolButton::clicked, this, &mdiORMenu::cmdCommunication_Click);
    connect(cmdPanicLab, &QToolButton::clicked, this, &mdiORMenu::cmdPanicLab_Click);
    connect(cmdRevokedRequests, &QToolButton::clicked, this, &mdiORMenu::cmdRevokedRequests_Click);
    cmdRequestSched->installEventFilter(this);
    // A QLineEdit has no clicked signal, so a click on it can only be noticed through the event
    // filter.
    txtPanic->installEventFilter(this);
    connect(Agent1, &media::AgentCharacter::Click, this, &mdiORMenu::Agent1_Click);
    // Only the screen that is primary at this moment is watched. One change may raise both
    // signals; the second call then finds nothing left to adjust.
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        connect(screen, &QScreen::availableGeometryChanged, this, &mdiORMenu::SysInfo1_DisplayChanged);
        connect(screen, &QScreen::geometryChanged, this, &mdiORMenu::SysInfo1_DisplayChanged);
    }
    connect(m_clock, &QTimer::timeout, this, &mdiORMenu::showClock);
    // The connection is looked up at each tick and not captured, because it may be absent and
    // Form_Unload can set it to null.
    connect(m_stationLogRetry, &QTimer::timeout, this, [] {
        if (core::session().connection)
            core::FlushStationLog(*core::session().connection);
    });
}

// Takes the number of rows still waiting. Zero or less hides the notice and ends the retry; a
// positive number shows the count and keeps the retry running.
void mdiORMenu::showStationLogQueue(int pending)
{
    if (pending <= 0) {
        lblStationLog->hide();
        m_stationLogRetry->stop();
        return;
    }
    lblStationLog->setText(QStringLiteral("%1 station log row(s) wait to be written: the database does not answer.")
                               .arg(pending));
    lblStationLog->show();
    // Starting a running QTimer begins its interval anew. Without this test, counts arriving more
    // often than every 30 seconds would put the retry off again and again.
    if (!m_stationLogRetry->isActive())
        m_stationLogRetry->start();
}

void mdiORMenu::loadLookups()
{
    m_clock->start();
    // The first tick comes only after a second, so the panels are filled once by hand.
    showClock();
}

void mdiORMenu::showClock()
{
    // Read once for both panels, so that time and date belong to the same moment around midnight.
    // The English locale fixes the AM/PM text: 13:05 shows as "1:05 PM" whatever the station's
    // locale.
    const QDateTime now = QDateTime::currentDateTime();
    StbEr[5]->setText(QLocale(QLocale::English).toString(now.time(), QStringLiteral("h:mm AP")));
    StbEr[6]->setText(now.date().toString(QStringLiteral("M/d/yyyy")));
}

// ---------------------------------------------------------------------------------------------------
// Status bar and timers

void mdiORMenu::createStatusBar()
{
    // Each pair is the label's object name and its first text. The position is the index into
    // StbEr, which showClock (5 and 6) and the tool tips below rely on, so a panel cannot be moved
    // or inserted alone.
    const std::pair<const char *, const char *> panels[] = {
        {"ID", "USER'S INITIAL "}, {"User", ""}, {"Menu", ""}, {"CapsLock", "CAPS"},
        {"NumLock", "NUM"},        {"Time", ""}, {"Date", ""}, {"servername", "Server Name"},
    };
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StbEr"));
    for (int i = 0; i < 8; ++i) {
        StbEr[i] = new QLabel(QString::fromLatin1(panels[i].second), bar);
        StbEr[i]->setObjectName(QString::fromLatin1(panels[i].first));
        StbEr[i]->setFrameShape(QFrame::StyledPanel);
        StbEr[i]->setFrameShadow(QFrame::Sunken);
        StbEr[i]->setContentsMargins(4, 0, 4, 0);
        // Panels 2 and 7 get stretch 1 and share the spare width; the others take only what their
        // text needs.
        bar->addWidget(StbEr[i], i == 2 || i == 7 ? 1 : 0);
    }
    lblStationLog = new QLabel(bar);
    lblStationLog->setObjectName(QStringLiteral("lblStationLog"));
    lblStationLog->setStyleSheet(QStringLiteral("QLabel { color: darkred; }"));
    lblStationLog->hide();
    // Permanent widgets sit at the right end and are not covered by the status bar's temporary
    // messages, so both notices stay readable.
    bar->addPermanentWidget(lblStationLog);
    lblServerState = new QLabel(QStringLiteral("The database server is not answering; retrying."), bar);
    lblServerState->setObjectName(QStringLiteral("lblServerState"));
    lblServerState->setStyleSheet(QStringLiteral("QLabel { color: darkred; }"));
    lblServerState->hide();
    bar->addPermanentWidget(lblServerState);
    // Copies the text as it stands now; a later setText on the panel does not change the tool tip.
    StbEr[0]->setToolTip(StbEr[0]->text());
    StbEr[3]->setToolTip(QStringLiteral("Caps Lock"));
    StbEr[4]->setToolTip(QStringLiteral("Num Lock"));
    StbEr[7]->setToolTip(StbEr[7]->text());
}

void mdiORMenu::createTimers()
{
    // Each entry holds the address of a timer member with its object name and interval in
    // milliseconds. The loop creates the timer, enters it in m_timers and stores it through that
    // address: the first entry makes Timer2 with 5000 ms. A timer added here is thereby also found
    // by timer() and stopped by Form_Unload.
    const std::pair<QTimer **, std::pair<const char *, int>> timers[] = {
        {&Timer2, {"Timer2", 5000}},
        {&tmrAdmissions, {"tmrAdmissions", 5000}},
        // Does nothing until a schedule poll gives it its interval.
        {&tmrScheds, {"tmrScheds", 0}},
        {&tmrComm, {"tmrComm", 5000}},
        {&tmrButton, {"tmrButton", 50}},
        {&tmrLBAbnormal, {"tmrLBAbnormal", 30000}},
        {&tmrPlayPanicValue, {"tmrPlayPanicValue", 5000}},
        {&tmrRevokedRequests, {"tmrRevokedRequests", 60000}},
        {&tmrNotice, {"tmrNotice", 60000}},
        {&tmrMerlin, {"tmrMerlin", 15000}},
    };
    for (const auto &[member, spec] : timers) {
        auto *t = new QTimer(this);
        t->setObjectName(QString::fromLatin1(spec.first));
        t->setInterval(spec.second);
        m_timers.insert(t->objectName(), t);
        *member = t;
    }
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    m_timers.insert(Timer1->objectName(), Timer1);
    // The clock and the station-log retry stay out of m_timers: timer() does not find them, and
    // Form_Unload has to stop the retry by itself.
    m_clock = new QTimer(this);
    m_clock->setInterval(1000);
    m_stationLogRetry = new QTimer(this);
    m_stationLogRetry->setObjectName(QStringLiteral("tmrStationLog"));
    m_stationLogRetry->setInterval(30000);
}

QTimer *mdiORMenu::timer(const QString &name) const
{
    // An unknown name gives nullptr, the hash's default value, so callers have to test the result.
    return m_timers.value(name);
}

// Shrinks the active window where it is larger than the work area, each direction by itself. A
// window of 1280 x 800 at 100,50 on a work area of 1024 x 900 at 0,0 becomes 1024 wide at left 0
// and keeps its top and height. When no window of the program is active, nothing happens.
void mdiORMenu::SysInfo1_DisplayChanged()
{
    QWidget *window = QApplication::activeWindow();
    const QScreen *screen = window ? window->screen() : nullptr;
    if (!screen)
        return;
    const QRect work = screen->availableGeometry();
    QRect frame = window->geometry();
    if (work.width() < frame.width()) {
        frame.moveLeft(work.left());
        frame.setWidth(work.width());
    }
    if (work.height() < frame.height()) {
        frame.moveTop(work.top());
        frame.setHeight(work.height());
    }
    if (frame != window->geometry())
        window->setGeometry(frame);
}

// ---------------------------------------------------------------------------------------------------
// The background

bool mdiORMenu::Load_BackgroundPicture()
{
    // Loaded into a local first, so a missing or unreadable file leaves the present background as
    // it is.
    QPixmap picture;
    if (!picture.load(QDir(m_env.programFolder).filePath(QStringLiteral("Main Menu1.jpg"))))
        return false;
    m_background = picture;
    // The cast holds because createControls makes m_mdiArea a PictureArea; with another class
    // there it would be undefined behaviour.
    static_cast<PictureArea *>(m_mdiArea)->setPicture(m_background);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Activation and the window's place on the screen

bool mdiORMenu::event(QEvent *event)
{
    // The first showing counts as an activation even where no window manager activates the window.
    if (event->type() == QEvent::WindowActivate || (event->type() == QEvent::Show && !m_shownOnce)) {
        // Set before the call, so that a Show event arriving while Form_Activate works is not
        // taken for the first one again.
        m_shownOnce = true;
        Form_Activate();
    }
    // A window manager tells the frame's size only after the window shows, and moves the window then.
    if (!m_fittedToFrame && (event->type() == QEvent::Move || event->type() == QEvent::Show))
        fitIntoScreen();
    // The base class still gets the event; the steps above only add to its handling.
    return QMainWindow::event(event);
}

// Gives up while there is no native window or its frame margins are still zero. m_fittedToFrame
// then stays false, and event() tries again at the next move or showing.
void mdiORMenu::fitIntoScreen()
{
    const QWindow *handle = windowHandle();
    const QScreen *screen = handle ? handle->screen() : nullptr;
    const QMargins frame = handle ? handle->frameMargins() : QMargins();
    if (!screen || frame.isNull())
        return;
    // Set before the resize and the move, because the move raises a Move event that would
    // otherwise lead back in here.
    m_fittedToFrame = true;
    const QRect area = screen->availableGeometry();
    // With a free area of 1280 x 760 and a frame of 8 at the left, right and bottom and 30 at the
    // top, 1264 x 722 is left for the window; framed, it fills the area exactly.
    resize(size().boundedTo(area.size().shrunkBy(frame)));
    const QSize outer = size().grownBy(frame);
    // QRect's right() and bottom() name the last pixel inside, hence the + 1. std::clamp needs a
    // lower bound not above the upper one, which holds only when the framed window fits the area,
    // so the resize has to come first.
    move(std::clamp(x(), area.left(), area.right() + 1 - outer.width()),
         std::clamp(y(), area.top(), area.bottom() + 1 - outer.height()));
}

void mdiORMenu::Form_Activate()
{
    // The window can be activated before start-up has finished or while it shuts down; no charge
    // slip may be read then.
    if (!m_loaded || m_shutDown)
        return;
    try {
        core::ShowNextChargeSlip();
        m_activateFailed = false;
    } catch (const std::exception &e) {
        // Closing the box activates this window again: a failure stays reported once, until a read
        // succeeds, or each box would bring the next.
        if (m_activateFailed)
            return;
        m_activateFailed = true;
        core::ShowErrorMessage(e, this);
    }
}

// ---------------------------------------------------------------------------------------------------
// Shut-down

void mdiORMenu::closeEvent(QCloseEvent *event)
{
    // The close is not refused or questioned: everything is released first, then the event is
    // accepted.
    Form_Unload();
    event->accept();
}

void mdiORMenu::Form_Unload()
{
    // Closing and the destructor both come here; only the first call does the work.
    if (m_shutDown)
        return;
    // Set before anything is released, so that an activation caused by the other windows closing
    // makes Form_Activate return at once.
    m_shutDown = true;
    m_unloaded = true;
    // The timers stop first, or a poll could start a read while the components go away.
    for (QTimer *t : std::as_const(m_timers))
        t->stop();
    m_stationLogRetry->stop();
    // These callbacks are held outside the window and could otherwise still call into it during or
    // after its shut-down.
    core::setStationLogQueueObserver(nullptr);
    core::SetNextChargeSlipDisplay({});
    db::setServerAnswerObserver(nullptr);
    // The other forms close first: they may still use the components and the connection released below.
    // A child window that comes to the front as the others close tells its form nothing: the form would
    // read again through a connection that is about to go.
    for (QMdiSubWindow *window : m_mdiArea->subWindowList())
        window->blockSignals(true);
    core::UnloadAllForms(*this);

    components::SharedComponents &c = core::sharedComponents();
    // A reference, not a copy: s.connection below is the session's value at that moment.
    const core::Session &s = core::session();
    if (s.SessionStarted) {
        // Each component that exists is ended by an explicit call before any of the four is
        // released. The null test allows for a session in which some were not created.
        for (components::NursingActivityComponent *nursing :
             std::initializer_list<components::NursingActivityComponent *>{c.NurseResults.get(), c.NurseRequests.get(),
                                                                          c.NurseConfinement.get(),
                                                                          c.NurseConfinementResults.get()})
            if (nursing)
                nursing->Class_Terminate();
        c.NurseResults.reset();
        c.NurseRequests.reset();
        c.NurseConfinement.reset();
        c.NurseConfinementResults.reset();
        Agent1->Unload();
    }
    // Nothing may read through the connection once its owner, the login component, is gone.
    reports::setContext({});
    // The session's pointer is cleared only when it points to the login component's own
    // connection; a connection from elsewhere is left alone. This has to come before CurrentUser
    // is reset below, or the pointer would dangle.
    if (c.CurrentUser && c.CurrentUser->Connected() && s.connection == &c.CurrentUser->sqlconnection()) {
        core::session().connection = nullptr;
        core::session().CurrentUser = {};
    }
    c.PatientSearch.reset();
    c.DrugCatalog.reset();
    c.PharmacyDrugList.reset();
    c.ChargeDrugList.reset();
    c.KeyPressFilter.reset();
    c.CurrentUser.reset();
    c.CodeSearch.reset();
    c.IcdSearch.reset();
    c.RvsLookup.reset();
    c.PatientRecord.reset();
    c.IssuedMedicines.reset();
    c.ChargeSlipList.reset();
    c.Cf4Form = nullptr;
    m_biopsyRequester.reset();
    // Destroying the QLockFile frees the lock. It goes last, so another start of the program that
    // waits for it cannot get it before the components here are released.
    m_instanceLock.reset();
}

} // namespace shell
