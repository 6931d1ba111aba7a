/*
 * Drives one main window through a long working day of scripted clicks and keys, from sign-in to
 * Exit, inside a single test slot. A helper queues the answers its dialogs will need on the shared
 * script, triggers the action, then asks the script whether they were used up. Screens are not
 * remembered between steps: they are looked up by type among the sub windows of the MDI area, so
 * what one step leaves open is the starting point of the next. The steps run from an ordered table
 * that stops at the first failure, and the slot ends by destroying the window and looking for
 * leftover widgets and state.
 */
#include "AgentCharacter.h"
#include "AllScreens.h"
#include "ChargeEntryGrid.h"
#include "ChargeLine.h"
#include "Connection.h"
#include "DbError.h"
#include "FlexGrid.h"
#include "GridMouse.h"
#include "MessageScript.h"
#include "ReportEngine.h"
#include "Session.h"
#include "SharedComponents.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "UserValidationScript.h"
#include "frmBuildORRooms.h"
#include "frmCharge.h"
#include "frmSurgicalMemo.h"
#include "frmCommunicationSchedule.h"
#include "frmCVORPatients.h"
#include "frmFinal.h"
#include "frmDischargeNotice.h"
#include "frmHBPSCaseRate.h"
#include "frmCSREntry.h"
#include "frmPHEntry.h"
#include "frmPanicValues.h"
#include "frmPharmacyRequest.h"
#include "frmHtWt.h"
#include "frmInfo.h"
#include "frmListPackage.h"
#include "frmListProcedures.h"
#include "frmLogin.h"
#include "frmMarkUp.h"
#include "frmMarkupSettings.h"
#include "frmPatientIndex.h"
#include "frmPickList.h"
#include "frmPrecautions.h"
#include "frmReport.h"
#include "frmReportDate.h"
#include "frmReportMedicationsheet.h"
#include "frmReportMonth.h"
#include "frmReportViewer.h"
#include "frmReprintLabForm.h"
#include "frmRequestingDoctor.h"
#include "frmRevokedRequests.h"
#include "frmSchedule.h"
#include "frmScheduleRequestStatus.h"
#include "frmSearch.h"
#include "frmSearchAdmitted.h"
#include "frmRecievable.h"
#include "frmSplash.h"
#include "frmStockMonitoring.h"
#include "frmTagORProcedures.h"
#include "frmUserLogs.h"
#include "frmUserRights.h"
#include "mdiORMenu.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <memory>

using shell::mdiORMenu;

namespace {

const QString Notification = QStringLiteral("Notification");
const QString Confirmation = QStringLiteral("Confirmation");

// The script's answers, given as a user gives them: after a moment in which the box or dialog waits in
// its own event loop, while the polls and the screens' timers go on around it.
class UserPace : public MessageScript
{
public:
    // The wait comes before the base class picks its answer. Timers fire during it, so a poll may
    // raise a box of its own and enter this method again while the first request is still
    // unanswered.
    QMessageBox::StandardButton message(QWidget *parent, const ui::MessageRequest &request) override
    {
        waitAMoment();
        return MessageScript::message(parent, request);
    }
    int modal(QDialog &dialog) override
    {
        waitAMoment();
        return MessageScript::modal(dialog);
    }

private:
    // A local event loop is used because a plain sleep would block the timers that are meant to
    // run here. One wait of 25 ms may miss a poll set to 40 ms, but two in a row last 50 ms and
    // give it time to fall due.
    static void waitAMoment()
    {
        QEventLoop loop;
        QTimer::singleShot(25, &loop, &QEventLoop::quit);
        loop.exec();
    }
};

} // namespace

// A day at the workstation in one run: the program's own start-up on the demo hospital, every screen
// that its menus, toolbar, patient list and chart reach opened and closed in changing orders, the chart
// and reports used again and again, and the user's Exit with windows still open. Under the address
// sanitizer it shows what a long day does to memory; in every build the process must end cleanly, its
// shared state going after the application object as in the program.
class tst_LongSession : public QObject
{
    Q_OBJECT

    TestDatabase m_db;
    // Holds the instance lock and the data folder of the run. Being a member, it outlives the
    // window, which is reset explicitly in the test or in cleanupTestCase; its contents are
    // removed with the test object.
    QTemporaryDir m_folder;
    // Owned through a pointer so that the window can be created after the script and destroyed at
    // a chosen moment: after the application's loop has ended but while the application object
    // still exists.
    std::unique_ptr<mdiORMenu> m_window;
    // Created before the window and released after it, since boxes can come up for as long as the
    // window is there to raise them.
    std::unique_ptr<MessageScript> m_script;

    // Takes the program's own start-up environment and replaces two things: the lock file moves
    // into the temporary folder, and ending the program becomes a test failure. QFAIL leaves just
    // the lambda, so the start-up code carries on and the failure is noticed by the next check of
    // currentTestFailed().
    shell::StartupEnvironment environment()
    {
        shell::StartupEnvironment env = shell::StartupEnvironment::program();
        env.instanceLockPath = m_folder.filePath(QStringLiteral("surgivant.lock"));
        env.endProgram = [] { QFAIL("The program was ended."); };
        return env;
    }

    // Dereferences without a check, so it may be called just between the creation of the script at
    // the start of the test and its release at the end.
    MessageScript &script() { return *m_script; }
    QMdiArea &area() { return *m_window->mdiArea(); }

    // Collects the sub windows whose content is a Form, skipping frames with other content.
    // subWindowList() gives creation order by default, so the first entry is the oldest and the
    // last the newest; child() and closeViewers() depend on that.
    template<class Form>
    QList<Form *> children()
    {
        QList<Form *> forms;
        for (QMdiSubWindow *sub : area().subWindowList())
            if (auto *form = qobject_cast<Form *>(sub->widget()))
                forms.append(form);
        return forms;
    }
    // Gives the oldest open Form, or null when none is open. The null result is used too: callers
    // poll for it to learn that a screen has gone.
    template<class Form>
    Form *child()
    {
        const QList<Form *> forms = children<Form>();
        return forms.isEmpty() ? nullptr : forms.first();
    }
    chart::frmFinal *chart() { return child<chart::frmFinal>(); }
    // Compared before and after an action, so viewers left open by earlier steps do not disturb
    // the check.
    int viewers() { return int(children<reports::frmReportViewer>().size()); }

    // A form shown in the MDI area has its QMdiSubWindow as parent. The form must not be null and
    // must sit directly in such a frame, because closeFrame() uses the result unchecked.
    static QMdiSubWindow *frame(QWidget *form) { return qobject_cast<QMdiSubWindow *>(form->parentWidget()); }
    // Closes the frame and not the inner form, as the close button on the title bar does.
    static void closeFrame(QWidget *form) { frame(form)->close(); }
    void bringToFront(QWidget *form) { area().setActiveSubWindow(frame(form)); }

    // A menu item as the user finds it on the bar: shown and enabled.
    bool choose(const QString &name)
    {
        // The state is tested first so that an item the user could not reach is reported by name.
        // Callers check the script straight after this returns, which relies on the item's modal
        // dialogs being run and answered inside trigger().
        QAction *item = m_window->menuItem(name);
        if (!item || !item->isVisible() || !item->isEnabled()) {
            qWarning("The menu item %s cannot be chosen.", qPrintable(name));
            return false;
        }
        item->trigger();
        return true;
    }

    // A dialog the user leaves without doing anything in it, after the polls had their turn.
    template<class Dialog>
    void expectLeft()
    {
        // Nothing happens at the time of this call: the handler is queued and runs when the dialog
        // opens, so it must come before the click that opens it. Two calls queue two dialogs, as
        // for the logbook.
        script().expectDialog<Dialog>([](Dialog &d) {
            QTest::qWait(5);
            d.reject();
        });
    }
    // A report's date dialog, answered with its first button (View, OK) on the dates it shows.
    template<class Dialog>
    void expectDates()
    {
        // Dialog must have a cmdOption member whose first element is a button. The date fields are
        // not touched, so the report covers the period the dialog proposes.
        script().expectDialog<Dialog>([](Dialog &d) { d.cmdOption[0]->click(); });
    }

    // What each menu item of the bar brings up, and how the user answers it; a report item adds viewers.
    struct MenuVisit
    {
        // The object name of the menu action, looked up by choose() and printed when a check
        // fails.
        QString menu;
        // Runs before the item is chosen, so it may only queue expectations; the screen it speaks
        // of does not exist yet.
        std::function<void()> answer;
        // The exact change in the number of viewers. The default of 0 is checked as well: an item
        // such as mnuInfo must not open one.
        int newViewers = 0;
        // What the user does once the item has opened its screen.
        std::function<void()> after = [] {};
    };
    // Builds a fresh table on each call, which lets the test keep a reversed copy for its second
    // pass. An entry with just a name and an answer adds no viewer and has no follow-up.
    // mnuLedger, with nothing and 1, must bring up its viewer without asking anything.
    QList<MenuVisit> menuVisits()
    {
        // Returns a closure instead of queueing at once. If it called expectLeft() directly,
        // building the table would queue the dialogs of all the items together, long before the
        // first one is chosen. The type is given through operator()<...> because the lambda has no
        // parameter to deduce it from.
        const auto left = [this]<class Dialog>() { return [this] { expectLeft<Dialog>(); }; };
        const auto dates = [this]<class Dialog>() { return [this] { expectDates<Dialog>(); }; };
        const auto nothing = [] {};
        return {
            {QStringLiteral("mnuBuild"), left.operator()<scheduling::frmBuildORRooms>()},
            {QStringLiteral("mnuMarkUp"), left.operator()<charges::frmMarkupSettings>()},
            {QStringLiteral("mnuTagProcedures"), left.operator()<charges::frmTagORProcedures>()},
            {QStringLiteral("mnuUserLogs"), left.operator()<core::frmUserLogs>()},
            {QStringLiteral("mnuUser"),
             [this] {
                 // This item asks for a login again before the rights screen. Just the access code
                 // is typed here, while signIn() also fills in the user ID. The login is queued
                 // first because it comes first.
                 script().expectDialog<components::frmLogin>([](components::frmLogin &login) {
                     QTest::keyClicks(login.findChild<QLineEdit *>(QStringLiteral("txtAccessCode")), QStringLiteral("demo"));
                     QTest::mouseClick(login.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
                 });
                 expectLeft<core::frmUserRights>();
             }},
            {QStringLiteral("mnuCVORCensus"), left.operator()<operative_record::frmCVORPatients>()},
            {QStringLiteral("mnuEquipment"), dates.operator()<shell::frmReport>(), 1},
            {QStringLiteral("mnuProcedureCount"), dates.operator()<shell::frmReport>(), 1},
            {QStringLiteral("mnuOldFormatIncomeDetailed"), dates.operator()<shell::frmReport>(), 1},
            {QStringLiteral("mnuYOLTIncomeReport"), dates.operator()<shell::frmReport>(), 1},
            {QStringLiteral("mnuOldFormatIncomeSummary"), dates.operator()<shell::frmReport>(), 1},
            {QStringLiteral("mnuMedsSummary"), dates.operator()<shell::frmReport>(), 1},
            {QStringLiteral("mnuPerDate"), dates.operator()<shell::frmReport>(), 1},
            {QStringLiteral("mnuPerDoctor"), dates.operator()<shell::frmReport>(), 1},
            {QStringLiteral("mnuPerPatient"), dates.operator()<shell::frmReport>(), 1},
            {QStringLiteral("mnuPerProcedure"), dates.operator()<shell::frmReport>(), 1},
            {QStringLiteral("mnuLedger"), nothing, 1},
            {QStringLiteral("mnuPxCSSR"), nothing, 1},
            {QStringLiteral("mnuAudit"), dates.operator()<shell::frmReport>(), 1},
            {QStringLiteral("mnuCensusOrig"), dates.operator()<shell::frmReport>(), 1},
            {QStringLiteral("mnuCensusDetailed"), dates.operator()<shell::frmReport>(), 1},
            {QStringLiteral("mnuCensusSummary"), dates.operator()<shell::frmReport>(), 1},
            {QStringLiteral("mnuCensusAllDetailed"), dates.operator()<shell::frmReport>(), 1},
            {QStringLiteral("mnuCensusAllSummary"), dates.operator()<shell::frmReport>(), 1},
            {QStringLiteral("mnuMonthly"), dates.operator()<shell::frmReport>(), 1},
            {QStringLiteral("mnuScheduleofoperations"), dates.operator()<shell::frmReport>(), 1},
            {QStringLiteral("mnuORReport"), dates.operator()<shell::frmReport>(), 1},
            {QStringLiteral("mnuORLogbook"),
             [this] {
                 // Three dialogs in a row: the month, then two sheets. The sheets are modal
                 // dialogs and not viewers in the MDI area, so the entry keeps the default of 0
                 // new viewers.
                 expectDates<shell::frmReportMonth>();
                 expectLeft<reports::frmReportMedicationsheet>();
                 expectLeft<reports::frmReportMedicationsheet>();
             }},
            {QStringLiteral("mnuMonthlyORRoomCases"), dates.operator()<shell::frmReportDate>(), 1},
            {QStringLiteral("mnuYearlyORRoomCases"), dates.operator()<shell::frmReportDate>(), 1},
            {QStringLiteral("mnuStat"), dates.operator()<shell::frmReportMonth>(), 1},
            {QStringLiteral("mnuStocksMonitoring"), left.operator()<shell::frmStockMonitoring>()},
            {QStringLiteral("mnuProcCatRep"), dates.operator()<shell::frmReport>(), 1},
            {QStringLiteral("mnuORSchedEntry"), left.operator()<scheduling::frmSchedule>()},
            {QStringLiteral("mnuDischargeNoticeStatus"), nothing, 1},
            {QStringLiteral("mnuInfo"), left.operator()<shell::frmInfo>()},
            {QStringLiteral("mnuReprintLab"), left.operator()<exam_pickers::frmReprintLabForm>()},
            {QStringLiteral("mnuRS"), nothing, 1},
            {QStringLiteral("mnuResultDischarge"), nothing},
            {QStringLiteral("mnuSchedule"), left.operator()<scheduling::frmSchedule>()},
            {QStringLiteral("mnuRecvbles"), nothing, 0, [this] { leaveReceivableUpdate(); }},
            {QStringLiteral("mnuListDischargeNotice"), left.operator()<discharge::frmDischargeNotice>()},
        };
    }

    // Every item of the bar in the order given; the report viewers they open stay open.
    void visitMenus(const QList<MenuVisit> &visits)
    {
        // For each item the order is fixed: count the viewers, queue the answers, choose the item,
        // check that the answers were used, compare the count, then do the follow-up. With 3
        // viewers open, mnuLedger must leave 4.
        for (const MenuVisit &visit : visits) {
            const int before = viewers();
            visit.answer();
            QVERIFY2(choose(visit.menu), qPrintable(visit.menu));
            // Checked item by item, so that an answer left over from one menu item is reported
            // under its own name and cannot be taken by the next one.
            QVERIFY2(script().done(), qPrintable(visit.menu));
            QVERIFY2(viewers() == before + visit.newViewers, qPrintable(visit.menu));
            visit.after();
            // A failed QVERIFY inside the follow-up returns from that function alone. This check
            // carries the failure out here and stops the loop at the item that caused it.
            QVERIFY2(!QTest::currentTestFailed(), qPrintable(visit.menu));
        }
    }

    // The receivable update keeps the patient items off while it is open; after leaving it the user
    // picks the list's patient again to have them back.
    void leaveReceivableUpdate()
    {
        // Polls for the form and does not demand it at once, so it may also appear after the menu
        // action has returned.
        QTRY_VERIFY(child<receivables::frmRecievable>());
        script().expectMessage(QStringLiteral("Are you sure to leave Receivable Entry?"), Confirmation, ui::Icon::Question,
                               QMessageBox::Yes, QMessageBox::Yes | QMessageBox::No);
        child<receivables::frmRecievable>()->findChild<QPushButton *>(QStringLiteral("Command12"))->click();
        QVERIFY(script().done());
        // The window may need the event loop to disappear. The list is not clicked until it has
        // gone, because the patient items stay off while it is open.
        QTRY_VERIFY(!child<receivables::frmRecievable>());
        // Uses the row remembered in the session, or row 1 when the value is 0 or less: 3 stays 3,
        // 0 becomes 1. The single click selects the patient without asking for the chart.
        const int row = core::session().CurrentPatient.PatientListRow;
        clickListRow(row > 0 ? row : 1, false);
    }

    // Sign-in has two halves. The login appears inside Form_Load(), so its answer is queued before
    // that call; the splash comes later from the event loop, so its answer is queued after the
    // window is shown and is used while the code waits for the list.
    void signIn()
    {
        script().expectDialog<components::frmLogin>([](components::frmLogin &login) {
            QTest::keyClicks(login.findChild<QLineEdit *>(QStringLiteral("txtUserID")), QStringLiteral("1001"));
            QTest::keyClicks(login.findChild<QLineEdit *>(QStringLiteral("txtAccessCode")), QStringLiteral("demo"));
            QTest::mouseClick(login.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
        });
        // Form_Load() returns after the login dialog has been answered, and a result other than
        // Started ends the test here.
        QCOMPARE(m_window->Form_Load(), mdiORMenu::LoadResult::Started);
        m_window->show();
        // One second later: the splash, then the patient list.
        script().expectDialog<shell::frmSplash>([](shell::frmSplash &splash) { splash.accept(); });
        // The waiting macro runs the event loop, which is what lets the delayed splash and then
        // the list appear. Its limit of 5 seconds leaves room beyond the one second delay.
        QTRY_VERIFY_WITH_TIMEOUT(child<shell::frmSearch>(), 5000);
        QVERIFY(script().done());
    }

    // Rows are numbered from 1, with row 0 as the heading, as in the grid's Rows count. The model
    // has no heading row, so 1 is subtracted: row 4 is model row 3. Nothing is scrolled, so the
    // row must lie in the visible part of the list.
    void clickListRow(int row, bool twice)
    {
        shell::frmSearch *list = child<shell::frmSearch>();
        QVERIFY(list);
        bringToFront(list);
        controls::FlexGrid &grid = list->grid();
        const QRect cell = grid.visualRect(grid.model()->index(row - 1, 3));
        // The single click comes first in both cases, so the row is already current when the
        // double click arrives.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
        if (twice)
            QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    }

    // The patient list's row opens the chart (the one chart, for whichever patient it shows).
    void openChartFromList(int row)
    {
        clickListRow(row, true);
        // With a chart already open for another patient, this condition may hold at once. The
        // comparison of the patient numbers below is therefore what shows that the chart has
        // really changed over.
        QTRY_VERIFY(chart() && chart()->isReady());
        QCOMPARE(chart()->chartContext().IdNum, core::session().CurrentPatient.IdNum);
        // Opening a second patient must reuse the chart window and not add another one.
        QCOMPARE(children<chart::frmFinal>().size(), 1);
        QVERIFY(script().done());
    }

    // Builds the object name from the number: 7 gives cmdNextPatient7. The result is null without
    // a chart button of that name, and callers click it unchecked.
    QPushButton *sideButton(int i)
    {
        return chart()->findChild<QPushButton *>(QStringLiteral("cmdNextPatient%1").arg(i));
    }

    // Every tab, then every side button that shows; Post Charges stays open.
    void workThroughTheChart()
    {
        // Needs an open chart. It is run three times in the day, twice on the first chart window
        // and once on the later one, so the buttons must work again after a change of patient.
        auto *tabs = chart()->findChild<QTabWidget *>(QStringLiteral("tabSSTab1"));
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            // A short turn of the event loop on each tab, so that work started by showing it can
            // run before the next one is chosen.
            QTest::qWait(5);
        }
        tabs->setCurrentIndex(0);
        expectLeft<chart::frmHtWt>();
        sideButton(0)->click();
        expectLeft<ward_requests::frmPharmacyRequest>();
        sideButton(1)->click();
        expectLeft<ward_requests::frmPharmacyRequest>();
        sideButton(2)->click();
        // The demo station is in case-rate mode.
        script().expectDialog<case_rate::frmHBPSCaseRate>([this](case_rate::frmHBPSCaseRate &order) {
            // Queued from inside the dialog's handler because the question is raised by the button
            // clicked next, while the case-rate dialog is still open.
            script().expectMessage(QStringLiteral("Are you sure you want to leave this form?"), QStringLiteral("Confirmation"),
                                   ui::Icon::Question, QMessageBox::Yes);
            order.findChild<QPushButton *>(QStringLiteral("Command1_2"))->click();
        });
        sideButton(6)->click();
        script().expectMessage(QStringLiteral("The patient's account has not been placed under cash basis \r\n for ( OR "
                                              "Charges ). Please use Post Charges to enter charges."),
                               Notification, ui::Icon::Warning);
        sideButton(7)->click();
        // One check covers the dialogs of buttons 0, 1, 2, 6 and 7 and the warning. It comes
        // before Post Charges is opened, so a leftover is not put down to that step.
        QVERIFY(script().done());
        sideButton(5)->click();
        // On the second run Post Charges is still open from the first, so it is found at once; on
        // the third it has been left in between and must open anew.
        QTRY_VERIFY(child<charges::frmCharge>());
        QVERIFY(script().done());
        QTest::keyClick(chart()->findChild<QTabWidget *>(QStringLiteral("tabSSTab1")), Qt::Key_F11);
        QVERIFY(script().done());
        // The statement has to be the active sub window, not merely present, which also shows that
        // it came in front of Post Charges.
        QMdiSubWindow *statement = area().activeSubWindow();
        QVERIFY(statement && statement->widget()->windowTitle() == QStringLiteral("Statement Of Accounts"));
    }

    // The chart's keys from any field, and its Precautions.
    void useTheChartKeys()
    {
        // The tab widget stands in for whatever field has the focus: the keys are sent to it, and
        // the chart must react although no particular input box is used.
        QWidget *field = chart()->findChild<QTabWidget *>(QStringLiteral("tabSSTab1"));
        QTest::keyClick(field, Qt::Key_F5);
        // F5 makes the chart read its data again, so the next key waits until it reports ready.
        QTRY_VERIFY(chart()->isReady());
        expectLeft<ward_requests::frmPHEntry>();
        QTest::keyClick(field, Qt::Key_F6);
        expectLeft<ward_requests::frmCSREntry>();
        QTest::keyClick(field, Qt::Key_F7);
        expectLeft<components::frmPickList>();
        QTest::keyClick(field, Qt::Key_F10);
        QVERIFY(script().done());
        auto *precautions = chart()->findChild<QPushButton *>(QStringLiteral("cmdPrecautions"));
        // Whether the button shows depends on the patient. The dialog is expected only if it does,
        // since an expectation that is never used would make done() fail.
        if (precautions->isVisible()) {
            QTest::qWait(60); // its blinking
            expectLeft<chart::frmPrecautions>();
            precautions->click();
            QVERIFY(script().done());
        }
    }

    // The buttons of the chart's own pages that read again and print, each print in a viewer of its own.
    void useTheChartPages()
    {
        auto *tabs = chart()->findChild<QTabWidget *>(QStringLiteral("tabSSTab1"));
        // Pairs a tab index with the buttons to press there, in order. The names also steer the
        // check below: those containing Print or View must add one viewer, while for the others,
        // such as cmdProfileRefresh, the count is not checked.
        const std::pair<int, QStringList> pages[] = {
            {3, {"cmdVitalExit1", "cmdPrintVitalSigns"}},
            {4, {"cmdPrintAll"}},
            {5, {"cmdProfileRefresh", "cmdViewSummary"}},
            {6, {"cmdClinicalOption0"}},
        };
        for (const auto &[tab, buttons] : pages) {
            tabs->setCurrentIndex(tab);
            QTest::qWait(5);
            for (const QString &name : buttons) {
                // Searched within the page itself, so a button of the same name on another tab
                // cannot be taken for it.
                auto *button = tabs->widget(tab)->findChild<QPushButton *>(name);
                QVERIFY2(button && button->isEnabled(), qPrintable(name));
                const int before = viewers();
                // A viewer opened by the previous button is in front by now, so the chart is made
                // active again before each press.
                bringToFront(chart());
                button->click();
                QVERIFY2(script().done(), qPrintable(name));
                if (name.contains(QLatin1String("Print")) || name.contains(QLatin1String("View")))
                    QVERIFY2(viewers() == before + 1, qPrintable(name));
            }
        }
        tabs->setCurrentIndex(0);
    }

    // Each station report of the chart's list, double-clicked; those of a period ask it first.
    void printStationReports()
    {
        auto *tabs = chart()->findChild<QTabWidget *>(QStringLiteral("tabSSTab1"));
        tabs->setCurrentIndex(1);
        auto *list = chart()->findChild<controls::FlexGrid *>(QStringLiteral("mshflexReports"));
        // Without a row beneath the heading the loop would run zero times and the step would pass
        // having printed nothing.
        QVERIFY(list && list->Rows() > 1);
        for (int row = 1; row < list->Rows(); ++row) {
            // The code is compared as a whole string after trimming: 14 is in the list below and
            // gets a date dialog, 4 is not and gets none.
            const QString code = list->TextMatrix(row, 1).trimmed();
            if (QStringList{"3", "8", "9", "14"}.contains(code))
                expectDates<shell::frmReport>();
            const int before = viewers();
            // Back to the chart, which the last viewer covers.
            bringToFront(chart());
            // Scrolling comes before the rectangle is taken, because visualRect() gives viewport
            // coordinates that change when the list moves. The row is again one less in the model
            // than in the grid.
            list->scrollTo(list->model()->index(row - 1, 3));
            const QRect cell = list->visualRect(list->model()->index(row - 1, 3));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
            QVERIFY2(script().done(), qPrintable(code));
            // Exactly one viewer for each report, whether or not it asked for dates first.
            QVERIFY2(viewers() == before + 1, qPrintable(code));
        }
        tabs->setCurrentIndex(0);
    }

    // A long day in seconds: every poll of the main window runs many times while the screens are open.
    void quickenThePolls()
    {
        // Changing the interval of a running QTimer restarts it with the new value; a stopped one
        // stays stopped. At 40 ms a timer can fire up to 25 times a second.
        for (const char *name : {"Timer2", "tmrComm", "tmrLBAbnormal", "tmrPlayPanicValue", "tmrRevokedRequests"})
            m_window->timer(QString::fromLatin1(name))->setInterval(40);
        // The announcements are spoken: often, but not at every turn of the loop.
        for (const char *name : {"tmrNotice", "tmrMerlin"})
            m_window->timer(QString::fromLatin1(name))->setInterval(300);
        // Time for up to five turns of the fast polls before the first chart is opened.
        QTest::qWait(200);
    }

    // Expects Post Charges to be open already, as workThroughTheChart() leaves it.
    void workOnPostCharges()
    {
        charges::frmCharge *charge = child<charges::frmCharge>();
        QVERIFY(charge);
        bringToFront(charge);
        // The number is the last digit of the object name: 3 gives Command13, 1 gives Command11
        // and 5 gives Command15.
        const auto command = [charge](int i) {
            return charge->findChild<QPushButton *>(QStringLiteral("Command1%1").arg(i));
        };
        command(3)->click(); // Refresh
        auto *viewAll = charge->findChild<QPushButton *>(QStringLiteral("cmdOption2"));
        // Pressed twice so that the second press starts from whatever state the first one left.
        viewAll->click();
        viewAll->click();
        expectLeft<charges::frmListPackage>();
        command(1)->click(); // View OR Packages
        expectLeft<components::frmPickList>();
        command(5)->click(); // View RVS Codes
        QVERIFY(script().done());
    }

    // One procedure typed into the entry grid and saved under a new charge slip.
    void postACharge()
    {
        // Works in two halves: typing the procedure into the grid, with five answers queued
        // beforehand, then saving, with another set of answers and a count in the database. The
        // chart must be open as well, because its patient number is used for the count.
        charges::frmCharge *charge = child<charges::frmCharge>();
        QVERIFY(charge);
        bringToFront(charge);
        controls::FlexGrid &grid = charge->entryGrid().grid();
        // Model row 0 is the first entry row. The click has to leave an editor open in the
        // department column, which the loop below checks before typing.
        const QRect cell = grid.visualRect(grid.model()->index(0, charges::DeptCodeColumn));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
        // The five expectations up to the procedure list are queued before any typing, because the
        // dialogs and questions come up while the keys are being handled and have to find their
        // answers waiting.
        script().expectDialog<components::frmPickList>([](components::frmPickList &list) {
            // A failed check leaves this lambda before OK is pressed, so no other code is accepted
            // by mistake.
            QVERIFY(list.selectCode(QStringLiteral("OR001")));
            list.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        });
        script().expectDialog<charges::frmMarkUp>(
            [](charges::frmMarkUp &d) { d.findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click(); });
        // Answered No, so the charge goes on at the regular amount and without the 50% discount.
        script().expectMessage(QStringLiteral("Would you like to tag this operation as patient's second operation? \r\n\r\n"
                                              "Second operation will have a 50% discount. \r\n\r\nClick Yes to proceed "
                                              "and No to charge with regular amount."),
                               Confirmation, ui::Icon::Question, QMessageBox::No, QMessageBox::Yes | QMessageBox::No);
        script().expectMessage(QStringLiteral("Is it a major operation?"), Confirmation, ui::Icon::Question, QMessageBox::Yes,
                               QMessageBox::Yes | QMessageBox::No);
        script().expectDialog<charges::frmListProcedures>([](charges::frmListProcedures &d) {
            auto *list = d.findChild<controls::FlexGrid *>(QStringLiteral("mshFlexProcedures"));
            // Takes the first procedure beneath the heading, or row 0 when there is nothing but
            // the heading.
            list->setRow(list->Rows() > 1 ? 1 : 0);
            d.findChild<QPushButton *>(QStringLiteral("cmdOption"))->click();
        });
        // Fills two cells one after the other, the department code and then the item code. Return
        // has to close the first cell and open the editor of the next, which the check at the top
        // of the second round proves.
        for (const char *text : {"OR", "OR001"}) {
            QVERIFY(grid.isEditorOpen());
            grid.editor()->clear();
            // The editor is asked for again on each use and not kept, since moving to another cell
            // may bring a different one.
            QTest::keyClicks(grid.editor(), QString::fromLatin1(text));
            QTest::keyClick(grid.editor(), Qt::Key_Return);
        }
        QVERIFY(script().done());
        // From here on come the answers for saving, in their order: confirmation, the user's
        // validation, a pick from a list, and the requesting doctor.
        script().expectMessage(QStringLiteral("Please verify that the items entered are true and correct. \n\rDo you want "
                                              "to proceed in saving these charges?"),
                               Confirmation, ui::Icon::Information, QMessageBox::Yes, QMessageBox::Yes | QMessageBox::No);
        validation::expectValidation(script(), QStringLiteral("1001"), QStringLiteral("demo"));
        script().expectDialog<components::frmPickList>([](components::frmPickList &list) {
            QVERIFY(list.selectRow(0));
            list.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        });
        script().expectDialog<core::frmRequestingDoctor>([](core::frmRequestingDoctor &doctor) {
            doctor.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        });
        // The number is copied into a local, and the counting lambda refers to it, so both counts
        // are for the same patient.
        const QString idNum = chart()->chartContext().IdNum;
        const auto posted = [this, &idNum] {
            return m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM STATION..tbNurseLogBook WHERE IDNum = ?"), {idNum}).toInt();
        };
        // Taken just before the save button is pressed. The comparison with before + 1 then shows
        // that the charge reached the database, as exactly one record for the one procedure
        // entered.
        const int before = posted();
        charge->findChild<QPushButton *>(QStringLiteral("Command10"))->click();
        QVERIFY(script().done());
        QCOMPARE(posted(), before + 1);
    }

    // Needs no chart. In the day's order it runs after the chart has been closed, so Post Charges
    // has to be able to stay open and be left on its own.
    void leavePostCharges()
    {
        charges::frmCharge *charge = child<charges::frmCharge>();
        QVERIFY(charge);
        script().expectMessage(QStringLiteral("Are you sure to leave Post Charges?"), Confirmation, ui::Icon::Question,
                               QMessageBox::Yes, QMessageBox::Yes | QMessageBox::No);
        charge->findChild<QPushButton *>(QStringLiteral("Command12"))->click();
        QVERIFY(script().done());
        QTRY_VERIFY(!child<charges::frmCharge>());
    }

    // Closes the open viewers: `every`-th from the oldest when `oldestFirst`, else from the newest.
    void closeViewers(bool oldestFirst, int every)
    {
        // Works on a list taken once, so closing a viewer does not shift the positions of the
        // rest. With 7 open and a step of 2, positions 0, 2, 4 and 6 are closed and 3 viewers
        // remain. The step must be at least 1, or the index would not advance.
        QList<reports::frmReportViewer *> open = children<reports::frmReportViewer>();
        if (!oldestFirst)
            std::reverse(open.begin(), open.end());
        for (int i = 0; i < open.size(); i += every)
            closeFrame(open[i]);
        // Gives the closed windows a turn of the event loop to go away before the next step counts
        // viewers.
        QTest::qWait(5);
    }

    // The day board with what its options open, then its request list and its admitted patients.
    void useTheDayBoard()
    {
        // The whole visit happens inside this handler, because the board is modal: the menu choice
        // at the end of the function does not return until the handler has rejected it.
        script().expectDialog<scheduling::frmSchedule>([this](scheduling::frmSchedule &board) {
            QTest::qWait(20);
            const auto option = [&board](int i) {
                return board.findChild<QToolButton *>(QStringLiteral("cmdSaveSchedule_%1").arg(i));
            };
            expectLeft<scheduling::frmScheduleRequestStatus>();
            option(0)->click();
            option(2)->click();
            option(3)->click();
            QTest::qWait(10);
            // The button's state depends on the day shown. The sheet is expected only when it can
            // be opened, as an unused expectation would be left over at the end.
            if (option(1)->isEnabled()) {
                expectLeft<reports::frmReportMedicationsheet>();
                option(1)->click();
            }
            // The button must exist but may be hidden, in which case the request list is skipped.
            if (auto *requests = board.findChild<QPushButton *>(QStringLiteral("cmdRequest")); requests->isVisible()) {
                expectLeft<scheduling::frmCommunicationSchedule>();
                requests->click();
            }
            expectLeft<scheduling::frmSearchAdmitted>();
            board.findChild<QPushButton *>(QStringLiteral("cmdSchedAdmitted"))->click();
            // Pressed twice, so the second press meets the state produced by the first.
            QTest::keyClick(&board, Qt::Key_F12);
            QTest::keyClick(&board, Qt::Key_F12);
            board.reject();
        });
        QVERIFY(choose(QStringLiteral("mnuSchedule")));
        QVERIFY(script().done());
    }

    // "Clinical Operation" on the list's patient, and the record of its first operation.
    void openOperativeRecord()
    {
        script().expectDialog<operative_record::frmPatientIndex>([this](operative_record::frmPatientIndex &index) {
            QTest::qWait(10);
            auto *list = index.findChild<controls::FlexGrid *>(QStringLiteral("grdAdmissionList"));
            // A patient without admissions leaves the list empty or disabled. The index is then
            // left without opening a record, and no record dialog is queued.
            if (list && list->isEnabled() && list->Rows() > 1) {
                // The demo hospital keeps its operative records in the surgical memorandum.
                expectLeft<surgical_memo::frmSurgicalMemo>();
                doubleClickRow(*list, 1);
            }
            index.reject();
        });
        // The button is clicked after the answer has been queued, and the click returns when the
        // index and any record opened from it have been left.
        m_window->findChild<QToolButton *>(QStringLiteral("Operation"))->click();
        QVERIFY(script().done());
    }

    // The toolbar's notification buttons that the polls lit, and the assistant's notice.
    void answerTheAlerts()
    {
        // Long enough for a 40 ms poll to come round twice and light its button.
        QTest::qWait(100);
        // Which alerts are lit depends on the data, so each one is asked about and answered
        // separately. They are not all read beforehand, because polls go on during a dialog and
        // may change the next button.
        if (m_window->isAlertShown(QStringLiteral("cmdRevokedRequests"))) {
            expectLeft<shell::frmRevokedRequests>();
            qobject_cast<QToolButton *>(m_window->alertControl(QStringLiteral("cmdRevokedRequests")))->click();
        }
        if (m_window->isAlertShown(QStringLiteral("cmdPanicLab"))) {
            expectLeft<results::frmPanicValues>();
            qobject_cast<QToolButton *>(m_window->alertControl(QStringLiteral("cmdPanicLab")))->click();
        }
        if (m_window->isAlertShown(QStringLiteral("cmdRequestSched"))) {
            expectLeft<scheduling::frmCommunicationSchedule>();
            qobject_cast<QToolButton *>(m_window->alertControl(QStringLiteral("cmdRequestSched")))->click();
        }
        QVERIFY(script().done());
        // The assistant is handled after the toolbar's answers have been checked, so its dialog
        // cannot be confused with theirs. If it is not showing, there is nothing to click.
        if (m_window->agent()->isVisible()) {
            expectLeft<discharge::frmDischargeNotice>();
            QTest::mouseClick(m_window->agent(), Qt::LeftButton);
            QVERIFY(script().done());
        }
    }

    // The patient list searched by name, switched to out-patients and back, and its chart links.
    void searchThePatientList()
    {
        shell::frmSearch *list = child<shell::frmSearch>();
        QVERIFY(list);
        bringToFront(list);
        auto *lastName = list->findChild<QLineEdit *>(QStringLiteral("txtSearch0"));
        // Typed into the last-name field as the start of a name, then applied with the search
        // button.
        QTest::keyClicks(lastName, QStringLiteral("DE"));
        list->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        QTest::qWait(10);
        list->findChild<QRadioButton *>(QStringLiteral("optPatientType1"))->click();
        QTest::qWait(10);
        list->findChild<QRadioButton *>(QStringLiteral("optPatientType0"))->click();
        // The field is emptied before the refresh so that the search text no longer narrows the
        // list; the next step needs a fourth row.
        lastName->clear();
        list->findChild<QPushButton *>(QStringLiteral("Command2"))->click(); // Refresh
        QTest::qWait(10);
        // Selects the patient with a single click, so that it is the links that open the chart and
        // not the list itself.
        clickListRow(4, false);
        for (int link : {2, 1, 0}) {
            auto *label = list->findChild<QLabel *>(QStringLiteral("lblProcedures%1").arg(link));
            // A disabled label would ignore the click, and from the second link on the chart
            // already open would hide that. Hence the check comes before the click.
            QVERIFY2(label->isEnabled(), qPrintable(QString::number(link)));
            QTest::mouseClick(label, Qt::LeftButton);
            // The first link has to open a chart, since the day closes the previous one before
            // this step. The next two find it open.
            QTRY_VERIFY(chart() && chart()->isReady());
            bringToFront(list);
        }
        QVERIFY(script().done());
    }

    // The server goes away for a moment while the screens stay open: the polls say so once, and the
    // day goes on once the server answers again.
    void aShortOutage()
    {
        // One box is queued for the whole outage, although the fast polls can fall due about ten
        // times in the 400 ms that follow.
        script().expectErrorBox();
        // Makes statements fail with a lost connection from the next one on, until the fault is
        // cleared.
        core::session().connection->failStatement(1, db::Fault::FromThenOn, db::ErrorKind::LostConnection);
        QTest::qWait(400);
        core::session().connection->clearFault();
        // The polls run on for a while against the restored connection before the script is
        // checked.
        QTest::qWait(200);
        QVERIFY(script().done());
    }

    // The patient list closed and opened again from the toolbar, and the toolbar's report entries.
    void useTheToolbar()
    {
        // The list must be gone before the toolbar button is used; otherwise the old window could
        // be mistaken for the newly opened one.
        closeFrame(child<shell::frmSearch>());
        QTRY_VERIFY(!child<shell::frmSearch>());
        m_window->findChild<QToolButton *>(QStringLiteral("Open"))->click();
        QTRY_VERIFY(child<shell::frmSearch>());
        auto *reportMenu = m_window->findChild<QMenu *>(QStringLiteral("ReportMenu"));
        const int before = viewers();
        expectDates<shell::frmReport>();
        reportMenu->findChild<QAction *>(QStringLiteral("Month"))->trigger();
        expectDates<shell::frmReportMonth>();
        reportMenu->findChild<QAction *>(QStringLiteral("Statistics"))->trigger();
        expectDates<shell::frmReport>();
        reportMenu->findChild<QAction *>(QStringLiteral("Audit"))->trigger();
        expectLeft<components::frmPickList>();
        m_window->findChild<QToolButton *>(QStringLiteral("RUV"))->click();
        QVERIFY(script().done());
        // Month, Statistics and Audit each bring a viewer. The pick list behind the last button
        // does not, so the total rises by 3.
        QCOMPARE(viewers(), before + 3);
    }

    // The chart's "Back to Patient List", which closes it.
    void backToPatientList()
    {
        script().expectMessage(QStringLiteral("Go back to patient list?"), Confirmation, ui::Icon::Question,
                               QMessageBox::Yes, QMessageBox::Yes | QMessageBox::No);
        chart()->findChild<QPushButton *>(QStringLiteral("cmdExit"))->click();
        QVERIFY(script().done());
        // The next step that opens a chart has to get a new window, so this waits until the old
        // one has left the area.
        QTRY_VERIFY(!chart());
    }

    // The Window menu lists the open windows; choosing one brings it to the front.
    void chooseFromTheWindowMenu()
    {
        auto *windows = m_window->findChild<QMenu *>(QStringLiteral("mnuWindow"));
        QVERIFY(windows);
        for (int round = 0; round < 2; ++round) {
            // The signal is emitted by hand so that the menu fills its list of windows as it would
            // on opening, without being popped up. The actions are read afterwards, anew in each
            // round, because the list may have been rebuilt.
            Q_EMIT windows->aboutToShow();
            const QList<QAction *> items = windows->actions();
            QVERIFY(items.size() > 2);
            items.at(2 + round)->trigger();
            QTest::qWait(5);
        }
    }

    // Runs from a timer inside the application's main loop, not from the table of steps. At the
    // end the window is hidden but still exists, because the test owns it and looks at its state
    // afterwards.
    void exitApplication()
    {
        script().expectMessage(QStringLiteral("Are you sure you want to close Surgivant?"), Confirmation,
                               ui::Icon::Question, QMessageBox::Yes, QMessageBox::Yes | QMessageBox::No);
        m_window->findChild<QToolButton *>(QStringLiteral("Exit"))->click();
        QVERIFY(script().done());
        QVERIFY(!m_window->isVisible());
    }

private Q_SLOTS:
    // The environment variables are set before the main window is built, so that it finds the test
    // database and keeps its data in the temporary folder. The demo data goes in after the
    // database has been opened.
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        QVERIFY(m_db.open());
        QVERIFY(m_db.loadDemo());
        qputenv("SURGIVANT_DATABASE", m_db.settings().toString().toUtf8());
        qputenv("XDG_DATA_HOME", m_folder.filePath(QStringLiteral("data")).toUtf8());
        QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
        app::registerAllScreens();
    }

    void aDayOfWorkOpensEveryScreenAndExitsCleanly()
    {
        m_script = std::make_unique<UserPace>();
        m_window = std::make_unique<mdiORMenu>(environment());
        // A failed QVERIFY in a helper returns from that helper alone. The test's failure state is
        // therefore asked for after each step, and the day stops there instead of going on with
        // screens that are missing.
        const auto step = [](const std::function<void()> &run) {
            run();
            return !QTest::currentTestFailed();
        };
        // Kept in a local because one of the steps refers to it; it has to live until the table
        // has been run.
        QList<MenuVisit> backwards = menuVisits();
        std::reverse(backwards.begin(), backwards.end());
        // The order is part of the test. Post Charges must be opened from the chart before it is
        // worked on, reports need the chart, and the list must be open before a row is clicked.
        // Moving a step can take away the window a later one looks up.
        const std::function<void()> day[] = {
            [this] { signIn(); },
            [this] { quickenThePolls(); },
            [this] { openChartFromList(1); },
            [this] { workThroughTheChart(); },
            [this] { workOnPostCharges(); },
            [this] { postACharge(); },
            [this] { printStationReports(); },
            [this] { useTheChartPages(); },
            [this] { useTheChartKeys(); },
            [this] { answerTheAlerts(); },
            [this] { closeViewers(true, 2); },
            [this] { visitMenus(menuVisits()); },
            [this] { useTheDayBoard(); },
            [this] { openOperativeRecord(); },
            [this] { chooseFromTheWindowMenu(); },
            // Another patient in the same chart and the same Post Charges.
            [this] { openChartFromList(2); },
            [this] { workThroughTheChart(); },
            [this] { workOnPostCharges(); },
            [this] { closeViewers(false, 1); },
            [this] { printStationReports(); },
            [this] { useTheChartPages(); },
            [this] { backToPatientList(); },
            [this] { leavePostCharges(); },
            [this] { aShortOutage(); },
            [this] { useTheToolbar(); },
            [this] { searchThePatientList(); },
            [this] { backToPatientList(); },
            [this] { closeViewers(false, 3); },
            // A new chart after the first one went, with the day's windows open around it.
            [this] { openChartFromList(3); },
            [this] { workThroughTheChart(); },
            [&backwards, this] { visitMenus(backwards); },
            [this] { useTheDayBoard(); },
            [this] { openOperativeRecord(); },
            [this] { closeViewers(true, 3); },
            [this] { printStationReports(); },
            [this] { QTest::qWait(300); },
            // Post Charges was the window before the last: closing the last at Exit brings it back.
            [this] {
                // Post Charges is open here because the last work on the chart opened it again.
                // The viewer taken next is the newest one, since children() lists the oldest
                // first.
                bringToFront(child<charges::frmCharge>());
                QTest::qWait(20);
                bringToFront(children<reports::frmReportViewer>().last());
                QTest::qWait(20);
            },
        };
        for (const std::function<void()> &part : day)
            if (!step(part))
                return;
        // As in the program: the application's loop runs until Exit closes the last window, and the
        // window goes after the loop, with whatever the loop left queued.
        QTimer::singleShot(0, m_window.get(), [this] { exitApplication(); });
        // If Exit did not end the loop, exec() would never return. After 20 seconds this ends it
        // with code 1, and the comparison with 0 below turns the hang into an ordinary failure.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, qApp, [] {
            qWarning("Exit did not end the application's loop.");
            QCoreApplication::exit(1);
        });
        watchdog.start(20000);
        QCOMPARE(QApplication::exec(), 0);
        // The exit step runs in a timer callback, so a failed check in it does not stop this
        // function by itself and has to be asked for here.
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(m_window->isUnloaded());
        // The user, the connection and the current report must have been given up when the window
        // closed, while the window object itself still exists.
        QVERIFY(!core::sharedComponents().CurrentUser);
        QVERIFY(!core::session().connection);
        QVERIFY(!reports::CurrentReport());
        m_window.reset();
        // Objects marked with deleteLater() are normally deleted by the event loop, which has
        // ended. A null receiver delivers the pending deletions of all objects, so that widgets
        // already on their way out are not counted as leftovers.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Nothing of the day outlives the main window.
        const QWidgetList left = QApplication::topLevelWidgets();
        // Names what is left before the check fails, since an empty-list check alone would not say
        // which window it was.
        for (QWidget *w : left)
            qWarning("Left: %s %s", w->metaObject()->className(), qPrintable(w->objectName()));
        QVERIFY(left.isEmpty());
        QVERIFY(script().done());
        m_script.reset();
    }

    // Runs after a failed day too, when window and script may still exist; after a complete one
    // both are already null and the resets do nothing. The window goes first, while its script and
    // its database are still there.
    void cleanupTestCase()
    {
        m_window.reset();
        m_script.reset();
        qunsetenv("SURGIVANT_DATABASE");
        qunsetenv("XDG_DATA_HOME");
        m_db.close();
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so its generated moc
// code has to be included after it.
SURGIVANT_TEST_MAIN(tst_LongSession)
#include "tst_LongSession.moc"
