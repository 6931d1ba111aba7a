#pragma once

#include "InquiryCommands.h"
#include "PollErrorGate.h"
#include "StartupEnvironment.h"

#include <QHash>
#include <QMainWindow>
#include <QPixmap>
#include <QString>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QLockFile;
class QMdiArea;
class QMenu;
class QTimer;
class QToolBar;
class QToolButton;
class QWidget;

namespace components {
class Component;
}
namespace db {
class Connection;
}
namespace media {
class AgentCharacter;
class SoundPlayer;
}

namespace shell {

// The main window: the station's only multiple-document window. Form_Load signs the user in, loads
// the configuration, creates and wires the in-house components and sets up menus, status bar and polls;
// closing it shuts everything down in order. Screens of other subsystems open through core::screens()
// with this window as their parent (child screens find its MDI area there).
class mdiORMenu : public QMainWindow
{
    Q_OBJECT

public:
    enum class LoadResult { Started, Unloaded, Ended };

    explicit mdiORMenu(StartupEnvironment environment = StartupEnvironment::program(), QWidget *parent = nullptr);
    ~mdiORMenu() override;

    // The start-up. Unloaded: a refusal closed the window again; Ended: the program was ended.
    LoadResult Form_Load();
    bool isUnloaded() const { return m_unloaded; }


    // A row chosen in the patient list: "Clinical Operation" opens that patient's operations.
    void setPatientListRow(int row, const QString &hospNum, const QString &idNum);

    QMdiArea *mdiArea() const { return m_mdiArea; }
    // The menu item, sub-menu or bar entry of that name (mnuReports, mnuLedger, ...); nullptr if none.
    QAction *menuItem(const QString &name) const;
    QTimer *timer(const QString &name) const;
    media::AgentCharacter *agent() const { return Agent1; }
    media::SoundPlayer *sounds() const { return m_sounds; }
    // A notification control of the toolbar (cmdRequestSched, cmdAdmissions, cmdCommunication,
    // cmdPanicLab, txtPanic, cmdRevokedRequests) and whether its poll shows it.
    QWidget *alertControl(const QString &name) const;
    bool isAlertShown(const QString &name) const;
    int alertColorStep() const { return m_alertColorStep; }
    bool scheduleBlinkOn() const { return m_scheduleBlinkOn; }
    QString helpFile() const { return m_helpFile; }

    // Shows and hides the menus by client code and settings, as start-up does.
    void ShowMenusByClientAndSettings();

public Q_SLOTS:
    // The schedule-request poll, which the scheduling screens call after they change a request.
    void Check_Schedule_Requests();
    void Timer1_Timer();
    void Form_Activate();
    void mnuExitApps_Click();
    // "User Settings": the rights editor once the signed-in user gives the access code again.
    void mnuUser_Click();
    // "Charge Slip Setting": a transaction user with right "20" signs first; the signed-in user's
    // rights do not count.
    void mnuChargeSlip_Click();
    // "&Assessment Entry": the walk-in cash assessment with the station's charging departments.
    void mnuAssessment_Click();
    // "&Receivable Update": the patient items that follow the patient list stay off until a row is
    // chosen again.
    void mnuRecvbles_Click();
    void Toolbar1_ButtonClick(const QString &key);
    void Toolbar1_ButtonMenuClick(const QString &key);

    // The polls and the alerts they drive.
    void tmrScheds_Timer();
    void tmrComm_Timer();
    void tmrButton_Timer();
    void tmrLBAbnormal_Timer();
    void tmrPlayPanicValue_Timer();
    void tmrRevokedRequests_Timer();
    void tmrNotice_Timer();
    void tmrMerlin_Timer();
    void cmdRequestSched_Click();
    void cmdRequestSched_MouseUp();
    void cmdAdmissions_Click();
    void cmdCommunication_Click();
    void cmdPanicLab_Click();
    void txtPanic_Click();
    void cmdRevokedRequests_Click();
    void mnuListDischargeNotice_Click();
    void Agent1_Click(const QString &characterId);
    // Keeps the active window inside the desktop's work area when the display changes.
    void SysInfo1_DisplayChanged();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private Q_SLOTS:
    void Check_Confirmed_Admissions();

private:
    // Once the window manager has framed the window: window and frame within the screen's free area.
    void fitIntoScreen();
    void createControls();
    void buildLayout();
    void connectSignals();
    void loadLookups();

    void createMenus();
    void createToolbar();
    void createStatusBar();
    void createTimers();
    void createAlerts();
    QMenu *addMenu(QMenu *parent, const QString &name, const QString &caption);
    QAction *addItem(QMenu *parent, const QString &name, const QString &caption);
    void runCommand(const QString &name);
    InquiryContext inquiryContext() const;
    void refreshWindowList();
    void showClock();

    bool Load_AgentCharacter();
    bool Load_BackgroundPicture();
    LoadResult cannotCreate(const QString &progId);
    bool createComponents();
    void wireComponents();
    void SetAffiliatedOnly(bool flag);
    void fillStatusBar();
    QString serverText() const;
    // The schedule and admissions polls: the timer keeps repeating, the read runs now and tells the
    // user nothing when it fails.
    void schedulePoll(const QString &timerName, QWidget *button, const QString &sound, bool (*read)(db::Connection &));
    // Runs a poll's read; a failure shows the common error box once per outage. False when it failed.
    template<class Read>
    bool pollRead(const QString &poll, Read &&read);
    void Announce_DischargeNotice();
    void setAlertShown(QWidget *control, bool shown);
    void playSound(const QString &fileName);
    void openDischargeNotices();
    void refuse(const QString &text, const QString &title);
    void showStationLogQueue(int pending);
    void Form_Unload();

    StartupEnvironment m_env;
    std::unique_ptr<QLockFile> m_instanceLock;
    // The histopathology request component (client ZOVA only).
    std::unique_ptr<components::Component> m_biopsyRequester;
    QHash<QString, QAction *> m_menus;
    QHash<QString, QTimer *> m_timers;
    QPixmap m_background;
    QString m_helpFile;
    bool m_unloaded = false;
    bool m_loaded = false;
    bool m_scheduleBlinkOn = false;
    int m_alertColorStep = 0;
    PollErrorGate m_pollErrors;
    QHash<QWidget *, QAction *> m_alertActions;
    bool m_shutDown = false;
    bool m_shownOnce = false;
    bool m_activateFailed = false;
    bool m_fittedToFrame = false;
    int m_patientListRow = 0;
    QString m_patientHospNum;
    QString m_patientIdNum;

    QMdiArea *m_mdiArea = nullptr;
    QMenu *mnuWindow = nullptr;
    QToolBar *Toolbar1 = nullptr;
    QWidget *Picture2 = nullptr;
    QLabel *lblCS0 = nullptr;
    QLabel *lblCS1 = nullptr;
    QLabel *StbEr[8] = {};
    QTimer *Timer1 = nullptr;
    QTimer *m_clock = nullptr;
    // Station-log rows waiting for the database: the notice, and the retry that writes them.
    QLabel *lblStationLog = nullptr;
    QTimer *m_stationLogRetry = nullptr;
    // Shown while the database server does not answer a connect.
    QLabel *lblServerState = nullptr;
    media::AgentCharacter *Agent1 = nullptr;
    media::SoundPlayer *m_sounds = nullptr;

    QToolButton *cmdRequestSched = nullptr;
    QToolButton *cmdAdmissions = nullptr;
    QToolButton *cmdCommunication = nullptr;
    QToolButton *cmdPanicLab = nullptr;
    QLineEdit *txtPanic = nullptr;
    QToolButton *cmdRevokedRequests = nullptr;
    QTimer *Timer2 = nullptr;
    QTimer *tmrAdmissions = nullptr;
    QTimer *tmrScheds = nullptr;
    QTimer *tmrComm = nullptr;
    QTimer *tmrButton = nullptr;
    QTimer *tmrLBAbnormal = nullptr;
    QTimer *tmrPlayPanicValue = nullptr;
    QTimer *tmrRevokedRequests = nullptr;
    QTimer *tmrNotice = nullptr;
    QTimer *tmrMerlin = nullptr;
};

} // namespace shell
