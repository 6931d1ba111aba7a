#include "ChartContents.h"
#include "ReferenceDump.h"
#include "Report.h"
#include "Session.h"
#include "SignedInProgram.h"
#include "TestMain.h"
#include "frmCharge.h"
#include "frmReportViewer.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <memory>

// The chart as the program opens it: the demo hospital, the signed-in main window and its patient list.
class tst_ChartInMainWindow : public QObject
{
    Q_OBJECT

    SignedInProgram m_program;
    std::unique_ptr<shell::mdiORMenu> &m_window = m_program.window;

    bool startProgram() { return m_program.start(); }
    bool openFromList(const QString &hospNum, int link) { return m_program.openFromList(hospNum, link); }
    chart::frmFinal *chart() const { return m_program.chart(); }
    template<class W>
    W *inChart(const QString &name) const
    {
        return m_program.inChart<W>(name);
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

private Q_SLOTS:
    void init() { QVERIFY(m_program.open()); }
    void cleanup() { QVERIFY(m_program.close()); }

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
        QVERIFY(m_program.db.exec(QStringLiteral(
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

    // A window opened from the chart and closed the user's way gives the front back to the chart, not
    // to the patient list opened before it.
    void closingAWindowOpenedFromTheChartBringsTheChartBack_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("command");
        QTest::newRow("statement of account (F11)") << 0 << "F11";
        QTest::newRow("vital signs printed") << 3 << "cmdPrintVitalSigns";
        QTest::newRow("Post Charges") << 0 << "cmdNextPatient5";
    }
    void closingAWindowOpenedFromTheChartBringsTheChartBack()
    {
        QFETCH(int, tab);
        QFETCH(QString, command);
        QVERIFY(startProgram());
        QVERIFY(openFromList(QStringLiteral("100003"), 0));
        QMdiArea &area = *m_window->mdiArea();
        QMdiSubWindow *chartWindow = area.activeSubWindow();
        QCOMPARE(chartWindow->widget(), chart());
        auto *tabs = inChart<QTabWidget>(QStringLiteral("tabSSTab1"));
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(tab).center());
        if (command == u"F11")
            QTest::keyClick(tabs, Qt::Key_F11);
        else
            QTest::mouseClick(chart()->findChild<QPushButton *>(command), Qt::LeftButton);
        QVERIFY(m_program.script->done());
        QMdiSubWindow *opened = area.activeSubWindow();
        QVERIFY(opened && opened != chartWindow);

        if (auto *charge = qobject_cast<charges::frmCharge *>(opened->widget())) {
            m_program.script->expectMessage(QStringLiteral("Are you sure to leave Post Charges?"), QStringLiteral("Confirmation"),
                                            ui::Icon::Question, QMessageBox::Yes);
            QTest::mouseClick(charge->findChild<QPushButton *>(QStringLiteral("Command12")), Qt::LeftButton);
        } else {
            opened->close();
        }
        QTRY_VERIFY(!area.subWindowList().contains(opened));
        QCOMPARE(area.activeSubWindow(), chartWindow);
        QCOMPARE(area.subWindowList(QMdiArea::StackingOrder).last(), chartWindow);
        QVERIFY(chart()->isAncestorOf(QApplication::focusWidget()));
    }

    // "Post Charges" chosen while the chart still loads the patient picked in the list opens on that
    // patient: at the chart's first opening, and when the chart, open on one patient, is taken to the next.
    void postChargesChosenWhileTheChartLoadsOpensOnItsPatient()
    {
        QVERIFY(startProgram());
        for (const auto &[hospNum, idNum] : {std::pair{"100003", "2612003"}, std::pair{"100001", "2612001"}}) {
            QVERIFY(m_program.chooseFromList(QString::fromLatin1(hospNum), 0));
            QVERIFY(!chart()->isReady());
            QTest::mouseClick(inChart<QPushButton>(QStringLiteral("cmdNextPatient5")), Qt::LeftButton);
            QVERIFY(m_program.script->done());
            auto *charge = m_window->findChild<charges::frmCharge *>();
            QVERIFY(charge);
            const auto header = [charge](const char *box) { return charge->findChild<QLineEdit *>(QString::fromLatin1(box))->text(); };
            QCOMPARE(header("txtId"), QString::fromLatin1(idNum));
            QVERIFY(!header("txtPatient").trimmed().isEmpty());
            QCOMPARE(header("txtPatient"), inChart<QLineEdit>(QStringLiteral("txtPatient"))->text());
            QCOMPARE(header("txtRoom"), inChart<QLineEdit>(QStringLiteral("txtRoom"))->text());

            m_program.script->expectMessage(QStringLiteral("Are you sure to leave Post Charges?"), QStringLiteral("Confirmation"),
                                            ui::Icon::Question, QMessageBox::Yes);
            QTest::mouseClick(charge->findChild<QPushButton *>(QStringLiteral("Command12")), Qt::LeftButton);
            QVERIFY(m_program.script->done());
            QTRY_VERIFY(!m_window->findChild<charges::frmCharge *>());
        }
    }
};

SURGIVANT_TEST_MAIN(tst_ChartInMainWindow)
#include "tst_ChartInMainWindow.moc"
