#include "AllScreens.h"
#include "ChartContents.h"
#include "ComponentFactory.h"
#include "FlexGrid.h"
#include "MessageScript.h"
#include "ProcessState.h"
#include "ReferenceDump.h"
#include "Report.h"
#include "ReportEngine.h"
#include "Session.h"
#include "StationLog.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "frmFinal.h"
#include "frmLogin.h"
#include "frmSearch.h"
#include "frmReportViewer.h"
#include "frmSplash.h"
#include "mdiORMenu.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <memory>

// The chart as the program opens it: the demo hospital, the signed-in main window and its patient list.
class tst_ChartInMainWindow : public QObject
{
    Q_OBJECT

    TestDatabase m_db;
    QTemporaryDir m_folder;
    std::unique_ptr<MessageScript> m_script;
    std::unique_ptr<shell::mdiORMenu> m_window;

    shell::StartupEnvironment environment()
    {
        shell::StartupEnvironment env;
        // Beside the program, where its pictures, character and Reports/ lie.
        env.programFolder = QCoreApplication::applicationDirPath();
        env.instanceLockPath = m_folder.filePath(QStringLiteral("surgivant.lock"));
        env.version = QVersionNumber(8, 0, 160);
        env.factory = &components::ComponentFactory::installed();
        env.endProgram = [] { QFAIL("The program ended."); };
        return env;
    }

    // Signs in as the demo head nurse; the splash comes and the patient list opens in the work area.
    bool startProgram()
    {
        m_script->expectDialog<components::frmLogin>([](components::frmLogin &login) {
            QTest::keyClicks(login.findChild<QLineEdit *>(QStringLiteral("txtUserID")), QStringLiteral("1001"));
            QTest::keyClicks(login.findChild<QLineEdit *>(QStringLiteral("txtAccessCode")), QStringLiteral("demo"));
            QTest::mouseClick(login.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
        });
        m_window = std::make_unique<shell::mdiORMenu>(environment());
        if (m_window->Form_Load() != shell::mdiORMenu::LoadResult::Started)
            return false;
        m_window->show();
        m_script->expectDialog<shell::frmSplash>([](shell::frmSplash &splash) { splash.accept(); });
        m_window->Timer1_Timer();
        return m_script->done() && list();
    }
    shell::frmSearch *list() const { return m_window->findChild<shell::frmSearch *>(); }
    chart::frmFinal *chart() const { return m_window->findChild<chart::frmFinal *>(); }
    template<class W>
    W *inChart(const QString &name) const
    {
        return chart()->findChild<W *>(name);
    }

    // True when the whole widget lies inside the screen and inside every widget that holds it, and no
    // other window on the screen (the desktop assistant, its balloon) lies over it.
    static bool shownWhole(const QWidget *w, const QRect &screen)
    {
        const QRect rect(w->mapToGlobal(QPoint(0, 0)), w->size());
        if (!screen.contains(rect))
            return false;
        for (const QWidget *holder = w->parentWidget(); holder; holder = holder->parentWidget())
            if (!QRect(holder->mapToGlobal(QPoint(0, 0)), holder->size()).contains(rect))
                return false;
        for (const QWidget *other : QApplication::topLevelWidgets())
            if (other != w->window() && other->isVisible() && other->frameGeometry().intersects(rect))
                return false;
        return true;
    }

    // Finds the admission by hospital number, clicks its row and follows the link (0 orders, 2 clinical
    // summary), then waits for the chart's load.
    bool openFromList(const QString &hospNum, int link)
    {
        shell::frmSearch *patients = list();
        patients->findChild<QLineEdit *>(QStringLiteral("txtSearch1"))->setText(hospNum);
        patients->Command1_Click();
        controls::FlexGrid &grid = patients->grid();
        if (grid.TextMatrix(1, 1) != hospNum)
            return false;
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(0, 3)).center());
        QTest::mouseClick(patients->findChild<QLabel *>(QStringLiteral("lblProcedures%1").arg(link)), Qt::LeftButton);
        return chart() && QTest::qWaitFor([this] { return chart()->isReady(); });
    }

private Q_SLOTS:
    void init()
    {
        core::resetProcessState();
        app::registerAllScreens();
        QVERIFY(m_folder.isValid());
        QVERIFY(m_db.open());
        QVERIFY(m_db.loadDemo());
        QVERIFY(m_db.exec(QStringLiteral("DELETE FROM BUILD_FILE..tbHolidays")));
        qputenv("SURGIVANT_DATABASE", m_db.settings().toString().toUtf8());
        qputenv("XDG_DATA_HOME", m_folder.filePath(QStringLiteral("data")).toUtf8());
        QFile::remove(core::StationLogQueueFile());
        m_script = std::make_unique<MessageScript>();
    }
    void cleanup()
    {
        m_window.reset();
        QVERIFY(m_script->done());
        m_script.reset();
        reports::ReleaseCurrentReport();
        qunsetenv("SURGIVANT_DATABASE");
        qunsetenv("XDG_DATA_HOME");
        core::resetProcessState();
        m_db.close();
    }

    // "Clinical Summary" of the list opens the chart on its tab with the patient picked; the next
    // patient taken to the same chart that way replaces the first in the tab and in what it prints.
    void clinicalSummaryFromTheListIsThePatientPicked()
    {
        QVERIFY(startProgram());
        QVERIFY(openFromList(QStringLiteral("100003"), 2));
        QCOMPARE(inChart<QTabWidget>(QStringLiteral("tabSSTab1"))->currentIndex(), 6);
        auto *grid = inChart<controls::FlexGrid>(QStringLiteral("mshflexClin"));
        QCOMPARE(grid->TextMatrix(1, 1), QStringLiteral("2612003"));
        QCOMPARE(grid->Rows(), 4);
        QCOMPARE(inChart<QLabel>(QStringLiteral("lblClinHEad9"))->text(),
                 QStringLiteral("16 Luna St., Santa Cruz, Eastbrook, Riverside"));
        chart::frmFinal *first = chart();

        QVERIFY(openFromList(QStringLiteral("100001"), 2));
        QCOMPARE(chart(), first);
        QCOMPARE(inChart<QLineEdit>(QStringLiteral("txtId"))->text(), QStringLiteral("2612001"));
        QCOMPARE(grid->TextMatrix(1, 1), QStringLiteral("2612001"));
        for (int row = 1; row < grid->Rows(); ++row)
            QVERIFY(grid->TextMatrix(row, 1) != QLatin1String("2612003"));
        QVERIFY(inChart<QLabel>(QStringLiteral("lblClinHEad9"))->text().startsWith(u"10 Mabini St."));
        auto *print = inChart<QPushButton>(QStringLiteral("cmdClinicalOption1"));
        QVERIFY(!print->isEnabled());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 1)).center());
        print->click();
        QVERIFY(reports::CurrentReport());
        const QString printed = reports::CurrentReport()->pages(*core::session().connection)->dump();
        QVERIFY(printed.contains(u"\"2612001\""));
        QVERIFY(printed.contains(u"Dela Cruz"));
        QVERIFY(!printed.contains(u"Santos, Carlos"));
    }

    // F11 shows the statement of account of the chart's admission in a viewer of the main window: what
    // billing took up by department, the doctors' fees apart, the header's patient and confinement.
    void statementOfAccountShowsTheLedgerOfTheChartAdmission()
    {
        // Two fees beside what billing already holds of 2612001; another admission's fee stays out.
        QVERIFY(m_db.exec(QStringLiteral(
            "INSERT INTO BILLING..tbBillDailyBill (IDNum, TransDate, RevenueID, ItemID, Refnum, Quantity, Amount) VALUES "
            "('2612001', '2026-12-03 11:00:00', 'SU', 'D002', 'OR-0000101', 1, 35000), "
            "('2612001', '2026-12-04 09:00:00', 'MD', 'D001', 'MD-0000044', 1, 1500), "
            "('2612003', '2026-12-08 09:00:00', 'MD', 'D004', 'MD-0000045', 1, 999)")));
        QVERIFY(startProgram());
        core::session().connection->setFixedServerTime(QDateTime(QDate(2026, 12, 27), QTime(9, 30)));
        QVERIFY(openFromList(QStringLiteral("100001"), 0));
        QTest::keyClick(inChart<QLineEdit>(QStringLiteral("txtPatient")), Qt::Key_F11);
        QMdiSubWindow *shown = m_window->mdiArea()->activeSubWindow();
        QVERIFY(shown && qobject_cast<reports::frmReportViewer *>(shown->widget()));
        QCOMPARE(shown->widget()->windowTitle(), QStringLiteral("Statement Of Accounts"));
        QVERIFY(reports::CurrentReport());
        QVERIFY(matchesReference(reports::CurrentReport()->pages(*core::session().connection)->dump(),
                                 QStringLiteral(SURGIVANT_TEST_SOURCE_DIR), QStringLiteral("statement_of_account_2612001")));
    }

    // On a 1366x768 screen the chart, maximized in the maximized main window, shows every command of
    // every tab and the way back to the list, whatever the tab holds.
    void everyCommandOfEveryTabIsOnTheScreen()
    {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(screen.size(), QSize(1366, 768));
        QVERIFY(startProgram());
        m_window->showMaximized();
        QTRY_VERIFY(m_window->isMaximized());
        QVERIFY(openFromList(QStringLiteral("100003"), 0));
        QVERIFY(chart()->parentWidget()->isMaximized());
        QTabWidget *tabs = inChart<QTabWidget>(QStringLiteral("tabSSTab1"));
        QStringList hidden;
        const auto look = [&](const QString &where) {
            for (QPushButton *command : chart()->findChildren<QPushButton *>())
                if (command->isVisible() && !shownWhole(command, screen))
                    hidden.append(where + QStringLiteral(": ") + command->text());
        };
        const auto choose = [](QTabWidget *tabs, int tab) {
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(tab).center());
            return tabs->currentIndex() == tab;
        };
        for (int tab = 0; tab < tabs->count(); ++tab) {
            QVERIFY(choose(tabs, tab));
            look(tabs->tabText(tab));
            // The tabs inside the page (the profile's, the notes' entry and past notes) each in turn.
            for (QTabWidget *inner : tabs->widget(tab)->findChildren<QTabWidget *>()) {
                if (!inner->isVisible())
                    continue;
                for (int sub = 0; sub < inner->count(); ++sub) {
                    if (!inner->isTabVisible(sub))
                        continue;
                    QVERIFY(choose(inner, sub));
                    look(tabs->tabText(tab) + QStringLiteral(" / ") + inner->tabText(sub));
                }
            }
        }
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(QStringLiteral(", "))));
    }
};

SURGIVANT_TEST_MAIN(tst_ChartInMainWindow)
#include "tst_ChartInMainWindow.moc"
