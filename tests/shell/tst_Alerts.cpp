/*
 * Checks the main window's alerts by calling its poll slots directly instead of waiting for their
 * timers. A test puts rows into the database, builds the window, ticks a poll and then looks at
 * the alert controls, the timers, the sounds started or the screens opened. ScopedScreen stands in
 * for a named screen, so opening one runs the test's callback. A poll sees the tables as they are
 * at its tick, so a change to the rows needs another tick before it shows. Outages are made by a
 * fault set on the connection, which stays until it is cleared.
 */
#include "AgentCharacter.h"
#include "Connection.h"
#include "MessageScript.h"
#include "ProgramFolder.h"
#include "ScopedScreen.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "SessionDatabase.h"
#include "SoundPlayer.h"
#include "TestMain.h"
#include "mdiORMenu.h"

#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

using shell::mdiORMenu;

namespace {

const QDateTime Morning(QDate(2026, 12, 20), QTime(8, 0));

// Reads the button's colour from its palette, not from the screen, so hidden buttons can be
// checked as well.
QColor buttonColour(const QWidget *w)
{
    return w->palette().color(QPalette::Button);
}

} // namespace

// The main window's polls, driven by calling their tick slots on a signed-in session.
class tst_Alerts : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    // One folder for the whole class: the sound files put there once serve every window built
    // here.
    QTemporaryDir m_folder;

    shell::StartupEnvironment environment() { return program_folder::environment(m_folder); }

    // Clicks an alert control whatever its kind. A tool button has click(), which needs no
    // position on screen; any other control, such as a text box, gets a mouse press and release.
    static void click(QWidget *control)
    {
        if (auto *button = qobject_cast<QToolButton *>(control))
            button->click();
        else
            QTest::mouseClick(control, Qt::LeftButton);
    }

    // Calls a slot by name, as the timer would, and has it finished on return, since the window
    // lives in the test's own thread. A wrong name makes invokeMethod() return false and fails the
    // test. QVERIFY leaves only this helper then, so the calling test runs on.
    static void tick(mdiORMenu &window, const char *slot)
    {
        QVERIFY(QMetaObject::invokeMethod(&window, slot));
    }

    // A request with status R waits for its station until RevAcknow_Date is set; the default empty
    // value leaves it waiting.
    bool revokedRequest(const QString &station, const QVariant &acknowledged = {})
    {
        return m_db.insert(QStringLiteral("STATION..tbNurseCommunicationFile"),
                           {{QStringLiteral("IdNum"), QStringLiteral("A1")}, {QStringLiteral("ItemID"), QStringLiteral("LB001")},
                            {QStringLiteral("RevenueID"), QStringLiteral("LB")}, {QStringLiteral("StationID"), station},
                            {QStringLiteral("RecordStatus"), QStringLiteral("R")}, {QStringLiteral("RequestDate"), Morning},
                            {QStringLiteral("RevAcknow_Date"), acknowledged}});
    }

    bool panicValue()
    {
        return m_db.insert(QStringLiteral("LABORATORY..tbLBPanicValues"),
                           {{QStringLiteral("IdNum"), QStringLiteral("A1")}, {QStringLiteral("LabExamID"), QStringLiteral("LB004")},
                            {QStringLiteral("Result"), QStringLiteral("7.9")}, {QStringLiteral("StationID"), QStringLiteral("OR")},
                            {QStringLiteral("ResultDate"), Morning}});
    }

    bool dischargeNotice(const QString &status, const QString &idNum = QStringLiteral("A1"))
    {
        return m_db.insert(QStringLiteral("STATION..TBNURSEDISCHARGENOTICE"),
                           {{QStringLiteral("IDNUM"), idNum}, {QStringLiteral("RECORDSTATUS"), status}});
    }

    // The character comes from the resource folder, since m_folder gets only the sounds. Load it
    // before ticking the notice poll, which is what shows it.
    bool loadAgent(mdiORMenu &window)
    {
        return window.agent()->Load(QStringLiteral("merlin"), QStringLiteral(SURGIVANT_RESOURCES "/merlin.acs"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        // Empty files are enough, as the tests look at which path the player starts, not at what
        // is heard. Opening for writing creates each file, and leaving the loop body closes it.
        for (const char *sound : {"Scheds.wav", "Admits.wav", "PanicValue.wav"}) {
            QFile f(m_folder.filePath(QString::fromLatin1(sound)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
    }

    void init()
    {
        QVERIFY(m_db.open());
        // The polls look for rows of this station, so entries for 2F or ER must leave the alerts
        // dark.
        core::session().StationCode = QStringLiteral("OR");
    }

    void cleanup() { m_db.close(); }

    // Each row names a poll slot, the statement that makes one row wait, the one that ends the
    // wait, the controls that light, the sound, and the screen a click opens. An empty sound marks
    // the alerts that use the colour cycle of tmrButton instead of the schedule blink. How a wait
    // ends differs: a new status, a notified flag, or a printed, read or acknowledged date.
    void eachPollShowsItsAlertExactlyWhileRowsWait_data()
    {
        QTest::addColumn<QByteArray>("poll");
        QTest::addColumn<QString>("waiting");
        QTest::addColumn<QString>("gone");
        QTest::addColumn<QStringList>("controls");
        QTest::addColumn<QString>("sound");
        QTest::addColumn<QString>("form");
        QTest::newRow("schedule requests")
            << QByteArray("Check_Schedule_Requests")
            << "INSERT INTO SCHEDULE..tbORScheduleDetails (HospNum, RecordStatus, StartTime) VALUES ('H1', 'R', '2026-12-01 08:00:00')"
            << "UPDATE SCHEDULE..tbORScheduleDetails SET RecordStatus = 'C'" << QStringList{"cmdRequestSched"} << "Scheds.wav"
            << "frmCommunicationSchedule";
        QTest::newRow("admitted patients with a schedule")
            << QByteArray("Check_Confirmed_Admissions")
            << "INSERT INTO SCHEDULE..tbORScheduleDetails (HospNum, RecordStatus, ToBeAdmitted, StartTime) VALUES ('H1', 'C', 1, '2026-12-01 08:00:00')"
            << "UPDATE SCHEDULE..tbORScheduleDetails SET ORNotified = 'Y'" << QStringList{"cmdAdmissions"} << "Admits.wav"
            << "frmAdmittedPatients";
        QTest::newRow("verified results")
            << QByteArray("tmrComm_Timer")
            << "INSERT INTO STATION..tbNurseResultsAutoPrint (IdNum, RevenueID, ItemID, StationID, VerifiedDate) "
               "VALUES ('A1', 'LB', 'LB001', 'OR', '2026-12-20 08:00:00')"
            << "UPDATE STATION..tbNurseResultsAutoPrint SET PrintedDate = '2026-12-20 09:00:00'"
            << QStringList{"cmdCommunication"} << "" << "frmAutoPrint";
        QTest::newRow("panic values")
            << QByteArray("tmrLBAbnormal_Timer")
            << "INSERT INTO LABORATORY..tbLBPanicValues (IdNum, LabExamID, Result, StationID, ResultDate) "
               "VALUES ('A1', 'LB004', '7.9', 'OR', '2026-12-20 08:00:00')"
            << "UPDATE LABORATORY..tbLBPanicValues SET ReadDate = '2026-12-20 09:00:00'"
            << QStringList{"cmdPanicLab", "txtPanic"} << "" << "frmPanicValues";
        QTest::newRow("revoked requests")
            << QByteArray("tmrRevokedRequests_Timer")
            << "INSERT INTO STATION..tbNurseCommunicationFile (IdNum, ItemID, RevenueID, StationID, RecordStatus, RequestDate) "
               "VALUES ('A1', 'LB001', 'LB', 'OR', 'R', '2026-12-20 08:00:00')"
            << "UPDATE STATION..tbNurseCommunicationFile SET RevAcknow_Date = '2026-12-20 09:00:00'"
            << QStringList{"cmdRevokedRequests"} << "" << "frmRevokedRequests";
    }
    // Runs dark, lit and dark again for one poll: a tick with only foreign rows, two ticks with a
    // waiting row, clicks on the lit controls, and a tick after the wait has ended.
    void eachPollShowsItsAlertExactlyWhileRowsWait()
    {
        QFETCH(QByteArray, poll);
        QFETCH(QString, waiting);
        QFETCH(QString, gone);
        QFETCH(QStringList, controls);
        QFETCH(QString, sound);
        QFETCH(QString, form);
        // Admitted patients are found by their open admission.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AdmDate) VALUES ('A1', 'H1', ?)"),
                          {Morning}));
        // Rows of another station, or not waiting, light nothing.
        QVERIFY(revokedRequest(QStringLiteral("2F")));
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO LABORATORY..tbLBPanicValues (IdNum, LabExamID, Result, StationID, "
                                         "ResultDate) VALUES ('A2', 'LB004', '7.9', 'ER', ?)"),
                          {Morning}));
        mdiORMenu window(environment());
        window.show();
        // Wide enough that no toolbar button moves into the overflow menu; after showing, which fits
        // the window into the screen.
        window.resize(2400, 600);
        QSignalSpy played(window.sounds(), &media::SoundPlayer::started);

        tick(window, poll.constData());
        for (const QString &c : controls)
            QVERIFY2(!window.isAlertShown(c), qPrintable(c));

        QVERIFY(m_db.exec(waiting));
        tick(window, poll.constData());
        tick(window, poll.constData());
        for (const QString &c : controls) {
            QVERIFY2(window.isAlertShown(c), qPrintable(c));
            // Visibility may follow only when events are processed, so it is waited for;
            // isAlertShown() is the window's own state and is checked at once.
            QTRY_VERIFY2(window.alertControl(c)->isVisible(), qPrintable(c));
        }
        if (!sound.isEmpty()) {
            // Played again at every poll while rows wait; the blink has its half-second beat.
            QCOMPARE(played.count(), 2);
            QCOMPARE(played.at(1).at(0).toString(), m_folder.filePath(sound));
            QCOMPARE(window.timer(QStringLiteral("tmrScheds"))->interval(), 500);
            QVERIFY(window.timer(QStringLiteral("tmrScheds"))->isActive());
        } else {
            QVERIFY(window.timer(QStringLiteral("tmrButton"))->isActive());
        }
        int opened = 0;
        QWidget *parent = nullptr;
        {
            ScopedScreen screen(form, [&](QWidget *p, const core::ScreenProperties &) {
                ++opened;
                parent = p;
            });
            for (const QString &c : controls)
                click(window.alertControl(c));
        }
        QCOMPARE(opened, int(controls.size()));
        QCOMPARE(parent, &window);

        QVERIFY(m_db.exec(gone));
        tick(window, poll.constData());
        for (const QString &c : controls) {
            QVERIFY2(!window.isAlertShown(c), qPrintable(c));
            QTRY_VERIFY2(!window.alertControl(c)->isVisible(), qPrintable(c));
        }
        if (!sound.isEmpty())
            QVERIFY(window.timer(QStringLiteral("tmrScheds"))->isActive()); // blinks on, unseen, until the end
    }

    // The poll starts and stops the sound timer, and the timer's own tick plays. The count of 1
    // after both ticks shows that the poll itself is silent. The sound tick is called by hand
    // instead of waiting five seconds.
    void panicValuesSoundEveryFiveSecondsWhileTheyWait()
    {
        QVERIFY(panicValue());
        mdiORMenu window(environment());
        QSignalSpy played(window.sounds(), &media::SoundPlayer::started);
        tick(window, "tmrLBAbnormal_Timer");
        QTimer *sound = window.timer(QStringLiteral("tmrPlayPanicValue"));
        QVERIFY(sound->isActive());
        QCOMPARE(sound->interval(), 5000);
        tick(window, "tmrPlayPanicValue_Timer");
        QCOMPARE(played.count(), 1);
        QCOMPARE(played.at(0).at(0).toString(), m_folder.filePath(QStringLiteral("PanicValue.wav")));

        QVERIFY(m_db.exec(QStringLiteral("DELETE FROM LABORATORY..tbLBPanicValues")));
        tick(window, "tmrLBAbnormal_Timer");
        QVERIFY(!sound->isActive());
    }

    void scheduleButtonsBlinkBetweenMenuBarAndBrightColours()
    {
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO SCHEDULE..tbORScheduleDetails (HospNum, RecordStatus, StartTime) VALUES ('H1', 'R', '2026-12-01 08:00:00')")));
        mdiORMenu window(environment());
        window.Check_Schedule_Requests();
        const QColor menuBar = QApplication::palette("QMenuBar").color(QPalette::Window);
        const QWidget *sched = window.alertControl(QStringLiteral("cmdRequestSched"));
        const QWidget *admissions = window.alertControl(QStringLiteral("cmdAdmissions"));
        // The first tick after a poll is bright; each tick turns the phase; hidden buttons change too.
        const std::pair<QColor, QColor> steps[] = {{{255, 255, 192}, {0, 128, 0}}, {menuBar, menuBar}, {{255, 255, 192}, {0, 128, 0}}};
        // Three ticks give bright, dim, bright: the request button goes pale yellow, menu bar,
        // pale yellow, while the admissions button, for which no row waits, goes green, menu bar,
        // green.
        for (const auto &[schedColour, admissionsColour] : steps) {
            tick(window, "tmrScheds_Timer");
            QCOMPARE(buttonColour(sched), schedColour);
            QCOMPARE(buttonColour(admissions), admissionsColour);
        }
        // A new poll sets the phase back whatever the third tick left, so the next tick is bright
        // again.
        window.Check_Schedule_Requests();
        QVERIFY(!window.scheduleBlinkOn());
    }

    void colourCycleRunsOutAndBackOverTwelveSteps()
    {
        QVERIFY(revokedRequest(QStringLiteral("OR")));
        QVERIFY(panicValue());
        mdiORMenu window(environment());
        tick(window, "tmrRevokedRequests_Timer");
        tick(window, "tmrLBAbnormal_Timer");
        const QWidget *revoked = window.alertControl(QStringLiteral("cmdRevokedRequests"));
        const QWidget *panic = window.alertControl(QStringLiteral("cmdPanicLab"));
        const QWidget *results = window.alertControl(QStringLiteral("cmdCommunication"));
        // Yellow to orange and back for "R", pink to red and back for the panic values.
        const QColor revokedSteps[6] = {{255, 255, 0}, {255, 255, 128}, {255, 255, 192}, {255, 224, 192}, {255, 192, 128}, {255, 128, 0}};
        const QColor panicSteps[6] = {{255, 192, 192}, {255, 176, 176}, {255, 160, 160}, {255, 128, 128}, {255, 64, 64}, {255, 0, 0}};
        for (int step = 0; step < 12; ++step) {
            QCOMPARE(window.alertColorStep(), step);
            tick(window, "tmrButton_Timer");
            // Folds twelve steps onto six colours: steps 0 to 5 use 0 to 5, step 6 uses 5 again
            // and step 11 uses 0. The end colours therefore show twice in a row, at steps 5 and 6
            // and at 11 and the next 0.
            const int half = step < 6 ? step : 11 - step;
            QCOMPARE(buttonColour(revoked), revokedSteps[half]);
            QCOMPARE(buttonColour(panic), panicSteps[half]);
            QCOMPARE(buttonColour(results), QColor(64, 64, 0)); // hidden: skipped
        }
        // After step 11 the count wraps to 0. At 50 ms a tick, a full turn takes 600 ms.
        QCOMPARE(window.alertColorStep(), 0);
        QCOMPARE(window.timer(QStringLiteral("tmrButton"))->interval(), 50);
    }

    // tmrButton serves several alerts, so a results poll that finds nothing may stop it only when
    // no other alert needs it. With the revoked request lit the cycle keeps running. Once that row
    // is deleted, the revoked poll goes first, so that its alert is already dark when the results
    // poll runs.
    void emptyVerifiedResultsStopTheCycleOnlyWhenNoAlertCycles()
    {
        QVERIFY(revokedRequest(QStringLiteral("OR")));
        mdiORMenu window(environment());
        QTimer *cycle = window.timer(QStringLiteral("tmrButton"));
        tick(window, "tmrRevokedRequests_Timer");
        tick(window, "tmrComm_Timer");
        QVERIFY(cycle->isActive());

        QVERIFY(m_db.exec(QStringLiteral("DELETE FROM STATION..tbNurseCommunicationFile")));
        tick(window, "tmrRevokedRequests_Timer");
        tick(window, "tmrComm_Timer");
        QVERIFY(!cycle->isActive());
    }

    // Follows one waiting notice, of A1, through announcement, repeat and end. A2's notice stays
    // in the table to the end, cleared for OR, so the hidden character also shows that a cleared
    // notice does not count.
    void announcementRepeatsWhileNoticesWaitAndStopsWhenGone()
    {
        QVERIFY(dischargeNotice(QStringLiteral("S")));
        // A notice the operating room has cleared no longer counts.
        QVERIFY(dischargeNotice(QStringLiteral("F"), QStringLiteral("A2")));
        QVERIFY(m_db.insert(QStringLiteral("STATION..tbNurseDepartmentClearance"),
                            {{QStringLiteral("IDNum"), QStringLiteral("A2")}, {QStringLiteral("DepartmentCode"), QStringLiteral("OR")},
                             {QStringLiteral("ClearDate"), Morning}}));
        mdiORMenu window(environment());
        QVERIFY(loadAgent(window));
        media::AgentCharacter *merlin = window.agent();
        QTimer *repeat = window.timer(QStringLiteral("tmrMerlin"));

        tick(window, "tmrNotice_Timer");
        QVERIFY(merlin->isVisible());
        QCOMPARE(merlin->balloonText(), QStringLiteral("You have discharge notice."));
        QCOMPARE(merlin->currentAnimation(), QStringLiteral("announce"));
        QVERIFY(repeat->isActive());
        QCOMPARE(repeat->interval(), 15000);
        QVERIFY(window.timer(QStringLiteral("tmrNotice"))->isActive());

        // Ends the running announcement first, so that the text checked next is the work of the
        // repeat tick.
        merlin->Stop();
        tick(window, "tmrMerlin_Timer");
        QCOMPARE(merlin->balloonText(), QStringLiteral("You have discharge notice."));

        // Gone while the character speaks: it stops at once and hides.
        QVERIFY(m_db.exec(QStringLiteral("DELETE FROM STATION..TBNURSEDISCHARGENOTICE WHERE RECORDSTATUS = 'S'")));
        tick(window, "tmrNotice_Timer");
        QVERIFY(!merlin->isVisible());
        QVERIFY(merlin->balloonText().isEmpty());
        QVERIFY(!repeat->isActive());
        QVERIFY(window.timer(QStringLiteral("tmrNotice"))->isActive());
    }

    // An outage is reported once for all polls together, and polls that succeed arm the report
    // again. So the steps go: one good tick to light an alert, an outage, a recovery without a
    // message, and a second outage with its own box.
    void aDatabaseOutageShowsOneErrorBoxAndThePollsGoOn()
    {
        QVERIFY(revokedRequest(QStringLiteral("OR")));
        QVERIFY(dischargeNotice(QStringLiteral("S")));
        mdiORMenu window(environment());
        QVERIFY(loadAgent(window));
        tick(window, "tmrRevokedRequests_Timer");
        QVERIFY(window.isAlertShown(QStringLiteral("cmdRevokedRequests")));

        // Check_Schedule_Requests keeps silent about its own failures, as
        // scheduleReadFailuresTellNobody() shows; the other four share the one box.
        const char *polls[] = {"tmrRevokedRequests_Timer", "tmrLBAbnormal_Timer", "tmrComm_Timer", "tmrNotice_Timer",
                               "Check_Schedule_Requests"};
        {
            MessageScript script;
            script.expectErrorBox();
            m_db.conn().failStatement(1, db::Fault::FromThenOn, db::ErrorKind::LostConnection);
            // Three rounds of five polls are 15 failing ticks for one expected box.
            for (int round = 0; round < 3; ++round)
                for (const char *poll : polls)
                    tick(window, poll);
            QVERIFY(script.done());
            // The alerts keep their state, and the notice poll keeps its timer.
            QVERIFY(window.isAlertShown(QStringLiteral("cmdRevokedRequests")));
            QVERIFY(window.timer(QStringLiteral("tmrNotice"))->isActive());
        }
        {
            // The database answers again: quiet, and the next outage is reported once more.
            MessageScript script;
            m_db.conn().clearFault();
            for (const char *poll : polls)
                tick(window, poll);
            QVERIFY(window.agent()->isVisible());
            QVERIFY(script.done());
        }
        MessageScript script;
        script.expectErrorBox();
        m_db.conn().failStatement(1, db::Fault::FromThenOn, db::ErrorKind::LostConnection);
        tick(window, "tmrNotice_Timer");
        tick(window, "tmrRevokedRequests_Timer");
        QVERIFY(script.done());
        m_db.conn().clearFault();
    }

    // Unlike the other polls, the two schedule reads keep an error to themselves: no box is
    // scripted, and Timer2 is still active afterwards.
    void scheduleReadFailuresTellNobody()
    {
        mdiORMenu window(environment());
        MessageScript script;
        m_db.conn().failStatement(1, db::Fault::FromThenOn);
        window.Check_Schedule_Requests();
        tick(window, "Check_Confirmed_Admissions");
        m_db.conn().clearFault();
        QVERIFY(script.done());
        QVERIFY(window.timer(QStringLiteral("Timer2"))->isActive());
    }

    // No rows are inserted, so the handlers must open the screen without a lit alert. The two
    // slots give two openings.
    void thePanicButtonAndBoxOpenThePanicValues()
    {
        mdiORMenu window(environment());
        int opened = 0;
        ScopedScreen screen(QStringLiteral("frmPanicValues"), [&](QWidget *, const core::ScreenProperties &) { ++opened; });
        for (const char *slot : {"cmdPanicLab_Click", "txtPanic_Click"})
            tick(window, slot);
        QCOMPARE(opened, 2);
    }

    // The flag in the session acts as a one-time permit: without it the mouse-up does nothing,
    // with it the screen opens and the flag is cleared. The session outlives this test, so the
    // flag must be false again at its end.
    void scheduleButtonMouseUpOpensOnlyAfterTheCalendarHadFocus()
    {
        mdiORMenu window(environment());
        int opened = 0;
        ScopedScreen screen(QStringLiteral("frmCommunicationSchedule"), [&](QWidget *, const core::ScreenProperties &) { ++opened; });
        window.cmdRequestSched_MouseUp();
        QCOMPARE(opened, 0);
        core::session().ScheduleCalendarFocused = true;
        window.cmdRequestSched_MouseUp();
        QCOMPARE(opened, 1);
        QVERIFY(!core::session().ScheduleCalendarFocused);
    }

    // The click stops the results poll and the colour cycle, opens the screen, then starts both
    // again and polls. No tick comes before the click, so the lit alert at the end has to come
    // from that last poll.
    void verifiedResultsPauseTheirPollWhileOpen()
    {
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO STATION..tbNurseResultsAutoPrint (IdNum, RevenueID, ItemID, StationID, "
                                         "VerifiedDate) VALUES ('A1', 'LB', 'LB001', 'OR', ?)"),
                          {Morning}));
        mdiORMenu window(environment());
        QTimer *poll = window.timer(QStringLiteral("tmrComm"));
        QTimer *cycle = window.timer(QStringLiteral("tmrButton"));
        bool pausedWhileOpen = false;
        ScopedScreen screen(QStringLiteral("frmAutoPrint"), [&](QWidget *, const core::ScreenProperties &) {
            pausedWhileOpen = !poll->isActive() && !cycle->isActive();
        });
        window.cmdCommunication_Click();
        QVERIFY(pausedWhileOpen);
        QVERIFY(poll->isActive() && cycle->isActive());
        QVERIFY(window.isAlertShown(QStringLiteral("cmdCommunication"))); // polled again at once
    }

    void dischargeNoticesOpenTheClearanceOfThePickedNotice_data()
    {
        QTest::addColumn<bool>("picked");
        QTest::addColumn<bool>("byCharacter");
        QTest::newRow("picked from the menu") << true << false;
        QTest::newRow("closed without a pick") << false << false;
        QTest::newRow("picked after a click on the character") << true << true;
    }
    // Follows one notice from the list to the clearance: the character hides while the list is
    // open, the picked number goes through the session to frmClearPatient, and the notice, still
    // waiting, brings the character back.
    void dischargeNoticesOpenTheClearanceOfThePickedNotice()
    {
        QFETCH(bool, picked);
        QFETCH(bool, byCharacter);
        QVERIFY(dischargeNotice(QStringLiteral("F")));
        mdiORMenu window(environment());
        QVERIFY(loadAgent(window));
        bool hiddenWhileOpen = false;
        ScopedScreen notices(QStringLiteral("frmDischargeNotice"), [&](QWidget *, const core::ScreenProperties &) {
            hiddenWhileOpen = !window.agent()->isVisible();
            // Plays the user's part: the list reports its choice through these two session fields,
            // the flag telling whether there is one and the other whose it is.
            core::session().DischargeNoticeValid = picked;
            core::session().DischargeNoticeIdNum = picked ? QStringLiteral("A1") : QString();
        });
        // Kept as a list so that a second opening would show; a pick expects exactly A1, no pick
        // an empty list.
        QStringList cleared;
        ScopedScreen clear(QStringLiteral("frmClearPatient"), [&](QWidget *, const core::ScreenProperties &properties) {
            cleared.append(properties.value(QStringLiteral("IdNum")).toString());
        });
        tick(window, "tmrNotice_Timer");
        QVERIFY(window.agent()->isVisible());
        if (byCharacter)
            QTest::mouseClick(window.agent(), Qt::LeftButton);
        else
            window.menuItem(QStringLiteral("mnuListDischargeNotice"))->trigger();
        QVERIFY(hiddenWhileOpen);
        QCOMPARE(cleared, picked ? QStringList{"A1"} : QStringList{});
        // Polled again at once: the notice still waits.
        QVERIFY(window.agent()->isVisible());
    }
};

SURGIVANT_TEST_MAIN(tst_Alerts)
#include "tst_Alerts.moc"
