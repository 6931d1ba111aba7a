/*
 * Drives the chart's results page against a test database and checks which department lists are
 * read, and when. Before each test the chart is set up on the open database; a test then opens an
 * admission, moves through the main and department tabs, and compares the request numbers in the
 * grids. Rows added behind the chart's back, or a statement made to fail, show whether a tab
 * change reads the database again or shows what it already had. Settings, rights and faults have
 * to be in place before the step that reads them, because the loads run inside the tab changes.
 */
#include "Connection.h"
#include "MessageScript.h"
#include "ResultsChart.h"
#include "TestMain.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>

// The chart's "View Results" page as a nurse meets it: the patient opened in the chart, the page
// entered, its department tabs chosen, another patient brought in.
class tst_ResultsTab : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    // Declared after m_db, so it is destroyed first, while the database object still exists.
    ResultsChart m_chart;

    chart::frmFinal *chart() const { return m_chart.chart(); }
    template<class W>
    W *inChart(const QString &name) const
    {
        return m_chart.find<W>(name);
    }
    QTabWidget *mainTabs() const { return m_chart.mainTabs(); }
    QTabWidget *resultTabs() const { return m_chart.resultTabs(); }
    controls::FlexGrid *grid(const char *name) const { return m_chart.grid(QString::fromLatin1(name)); }
    QStringList listed(const char *name) const { return m_chart.listed(QString::fromLatin1(name)); }
    // With tab 2 the chart opens straight on the results page, so the X-ray list is read as part
    // of opening; with the default 0 that page is still to be entered.
    bool openChart(const QString &idNum, const QString &hospNum, int tab = 0) { return m_chart.open(idNum, hospNum, tab); }
    void chooseResults(int department = 0) { m_chart.chooseResults(department); }
    // The request number is what listed() gives back, so each added row can be recognised in the
    // grid.
    bool addXray(const QString &request, const QString &idNum)
    {
        return m_db.insert(QStringLiteral("RADIOLOGY..tbXRResult"), {{QStringLiteral("Requestnum"), request},
                                                                    {QStringLiteral("IdNum"), idNum},
                                                                    {QStringLiteral("ItemCode"), QStringLiteral("XR001")}});
    }
    bool addUltrasound(const QString &request, const QString &idNum)
    {
        return m_db.insert(QStringLiteral("RADIOLOGY..tbUlResult"), {{QStringLiteral("Requestnum"), request},
                                                                    {QStringLiteral("IdNum"), idNum},
                                                                    {QStringLiteral("ItemCode"), QStringLiteral("US001")}});
    }
    // The session takes its parameters from the table when they are loaded, so they are loaded
    // again after the insert. Call this before the chart is opened.
    bool setting(const QString &field)
    {
        if (!m_db.insert(QStringLiteral("STATION..tbNurseSetup"), {{QStringLiteral("Field"), field}, {QStringLiteral("value"), QStringLiteral("1")}}))
            return false;
        core::session().SystemSettings.LoadParameters();
        return true;
    }

private Q_SLOTS:
    void init() { QVERIFY(m_chart.setUp(m_db)); }
    void cleanup()
    {
        // The chart goes before the connection it works on is closed.
        m_chart.tearDown();
        m_db.close();
    }

    void eachListLoadsAtItsFirstViewOnly()
    {
        QVERIFY(openChart(QStringLiteral("2612001"), QStringLiteral("100001")));
        chooseResults();
        // Both requests of this admission are listed. A list that was not read, or has no rows,
        // gives one empty string rather than an empty list, which is what the next checks compare
        // with.
        QCOMPARE(listed("mshflexXray"), (QStringList{QStringLiteral("91011"), QStringLiteral("91012")}));
        // Entering the page read the X-ray list only.
        QCOMPARE(listed("mshflexUltra"), QStringList{QString()});
        QCOMPARE(listed("mshflexCT"), QStringList{QString()});

        resultTabs()->setCurrentIndex(1);
        QCOMPARE(listed("mshflexUltra"), QStringList{QStringLiteral("91013")});
        resultTabs()->setCurrentIndex(2);
        QCOMPARE(listed("mshflexCT"), QStringList{QStringLiteral("91014")});
        resultTabs()->setCurrentIndex(3);
        // Rows counts the heading row as well, so 13 means twelve lines below it.
        QCOMPARE(grid("mshflexLab")->Rows(), 13);

        // Chosen again, the tabs show what they read; choosing the X-ray tab reads nothing either.
        QVERIFY(addXray(QStringLiteral("91090"), QStringLiteral("2612001")));
        // These two rows are added after both lists were read. A second read would show 91090 or
        // 91091, so the unchanged lists below prove that none took place.
        QVERIFY(addUltrasound(QStringLiteral("91091"), QStringLiteral("2612001")));
        // Leaving for the first main tab and coming back enters the whole page again, not just a
        // department tab.
        mainTabs()->setCurrentIndex(0);
        chooseResults(0);
        QCOMPARE(listed("mshflexXray"), (QStringList{QStringLiteral("91011"), QStringLiteral("91012")}));
        resultTabs()->setCurrentIndex(1);
        QCOMPARE(listed("mshflexUltra"), QStringList{QStringLiteral("91013")});

        // Refresh reads again whenever it is pressed.
        inChart<QPushButton>(QStringLiteral("cmdResultU0"))->click();
        QCOMPARE(listed("mshflexUltra"), (QStringList{QStringLiteral("91013"), QStringLiteral("91091")}));
        resultTabs()->setCurrentIndex(0);
        inChart<QPushButton>(QStringLiteral("cmdResultX0"))->click();
        // 91011 and 91012 from the first read, and 91090 added since.
        QCOMPARE(listed("mshflexXray").size(), 3);

        // F5 reads the patient again and keeps the lists; the department tabs go back to X-ray.
        QVERIFY(addXray(QStringLiteral("91092"), QStringLiteral("2612001")));
        // Moves off X-ray first, so that the return to index 0 after F5 is a real change.
        resultTabs()->setCurrentIndex(1);
        QTest::keyClick(grid("mshflexUltra"), Qt::Key_F5);
        auto *loadTimer = inChart<QTimer>(QStringLiteral("Timer1"));
        // The reload may still be running on Timer1 when the key press returns. Both conditions
        // are needed before the tab and the lists can be compared.
        QVERIFY(QTest::qWaitFor([&] { return !loadTimer->isActive() && chart()->isReady(); }));
        QCOMPARE(resultTabs()->currentIndex(), 0);
        // Still three: 91092 was added before F5, and a fresh read would have made it four.
        QCOMPARE(listed("mshflexXray").size(), 3);
    }

    void anotherPatientReadsEveryListAgain()
    {
        QVERIFY(openChart(QStringLiteral("2612001"), QStringLiteral("100001"), 2));
        QCOMPARE(listed("mshflexXray").size(), 2);
        resultTabs()->setCurrentIndex(1);
        resultTabs()->setCurrentIndex(3);
        // Laboratory rows keep this grid enabled; the second patient, who has none, gets it
        // disabled below.
        QVERIFY(grid("mshflexLab")->isEnabled());
        resultTabs()->setCurrentIndex(10);
        QCOMPARE(listed("MSHFlexMRI"), QStringList{QStringLiteral("91015")});

        // The patient list brings in another patient on the results page.
        QVERIFY(openChart(QStringLiteral("2612003"), QStringLiteral("100003"), 2));
        // The chart is not torn down in between, so the first patient's lists and the MRI tab at
        // index 10 were still in place. The new patient must replace the X-ray list at once and
        // put the tabs back to index 0.
        QCOMPARE(listed("mshflexXray"), QStringList{QStringLiteral("31121")});
        QCOMPARE(resultTabs()->currentIndex(), 0);
        resultTabs()->setCurrentIndex(1);
        QCOMPARE(listed("mshflexUltra"), QStringList{QStringLiteral("31122")});
        resultTabs()->setCurrentIndex(3);
        QCOMPARE(grid("mshflexLab")->TextMatrix(1, 1), QString());
        QVERIFY(!grid("mshflexLab")->isEnabled());
        resultTabs()->setCurrentIndex(10);
        // The first patient's 91015 must not remain: a list without rows is cleared, not left as
        // it was.
        QCOMPARE(listed("MSHFlexMRI"), QStringList{QString()});
    }

    // A loader that fails says so in the error box and still counts as the tab's load for the patient.
    void aFailingLoadShowsTheErrorBoxAndIsNotRepeated()
    {
        // The page is built and its X-ray list read before the fault is armed, so statement 1 is
        // the first one of the ultrasound load.
        QVERIFY(openChart(QStringLiteral("2612001"), QStringLiteral("100001"), 2));
        {
            MessageScript script;
            // Expected before the tab changes, because the load and its error box both happen
            // inside setCurrentIndex.
            script.expectErrorBox();
            m_db.conn().failStatement(1);
            resultTabs()->setCurrentIndex(1);
            m_db.conn().clearFault();
            QVERIFY(script.done());
        }
        QCOMPARE(listed("mshflexUltra"), QStringList{QString()});
        resultTabs()->setCurrentIndex(0);
        resultTabs()->setCurrentIndex(1);
        // Leaving the tab and returning does not try again. Only the Refresh button, which reads
        // whatever was loaded before, brings in 91013.
        QCOMPARE(listed("mshflexUltra"), QStringList{QString()});
        inChart<QPushButton>(QStringLiteral("cmdResultU0"))->click();
        QCOMPARE(listed("mshflexUltra"), QStringList{QStringLiteral("91013")});
    }

    // The page built when the user first chooses it, after the chart opened on another tab, with a
    // read failing on the way: the access right's (the first) or the X-ray list's (the next).
    void aFailingReadOnAPageBuiltLater_data()
    {
        // The column failing counts statements from the choice of the page, and tabAfter is the
        // main tab the chart ends on. If the right cannot be read the chart falls back to tab 0;
        // if only the list fails it stays on tab 2.
        QTest::addColumn<int>("failing");
        QTest::addColumn<int>("tabAfter");
        QTest::newRow("the access right") << 1 << 0;
        QTest::newRow("the X-ray list") << 2 << 2;
    }
    void aFailingReadOnAPageBuiltLater()
    {
        QFETCH(int, failing);
        QFETCH(int, tabAfter);
        // Opened on tab 0, so the statements that building the page runs are still to come when
        // the fault is armed.
        QVERIFY(openChart(QStringLiteral("2612001"), QStringLiteral("100001")));
        {
            MessageScript script;
            script.expectErrorBox();
            m_db.conn().failStatement(failing);
            mainTabs()->setCurrentIndex(2);
            m_db.conn().clearFault();
            QVERIFY(script.done());
        }
        QCOMPARE(mainTabs()->currentIndex(), tabAfter);
        // In the access right case the page was refused, so it is entered a second time, now with
        // no fault armed.
        if (tabAfter != 2)
            mainTabs()->setCurrentIndex(2);
        // The failed read is not repeated; Refresh reads the list again.
        const QStringList xrays{QStringLiteral("91011"), QStringLiteral("91012")};
        // After the refused entry the X-ray list had not been tried yet, so the second entry reads
        // both requests. After the failed list read it stays empty until Refresh.
        QCOMPARE(listed("mshflexXray"), tabAfter == 2 ? QStringList{QString()} : xrays);
        resultTabs()->setCurrentIndex(1);
        // The failure belongs to the X-ray list alone; ultrasound still reads at its first view.
        QCOMPARE(listed("mshflexUltra"), QStringList{QStringLiteral("91013")});
        inChart<QPushButton>(QStringLiteral("cmdResultX0"))->click();
        QCOMPARE(listed("mshflexXray"), xrays);
    }

    void withoutTheRightNothingLoads()
    {
        // Replaces the user's rights before the chart opens, with a set that does not let the
        // results page be entered.
        QVERIFY(m_db.exec(QStringLiteral("UPDATE STATION..tbNurseUserRights SET EmployeeRights = '|1|2|' WHERE EmployeeID = '1001'")));
        QVERIFY(openChart(QStringLiteral("2612001"), QStringLiteral("100001")));
        MessageScript script;
        script.expectMessage(QStringLiteral("Sorry, you don't have access right to View Results."),
                             QStringLiteral("Notification"), ui::Icon::Information);
        mainTabs()->setCurrentIndex(2);
        QVERIFY(script.done());
        QCOMPARE(mainTabs()->currentIndex(), 0);
        // Asks for the page directly, past the tab bar that has just refused it; this way must
        // load nothing either.
        chart()->chartPage(2);
        QCOMPARE(listed("mshflexXray"), QStringList{QString()});
    }

    void tabsAndButtonsShownByTheSettings_data()
    {
        // Each setting rules its own part: womensCentre tab 9, pulmonaryPrint tab 7 and its
        // layout, nursePrint three buttons. The single rows show that none switches on another's
        // part.
        QTest::addColumn<bool>("womensCentre");
        QTest::addColumn<bool>("pulmonaryPrint");
        QTest::addColumn<bool>("nursePrint");
        QTest::newRow("none") << false << false << false;
        QTest::newRow("women's centre") << true << false << false;
        QTest::newRow("pulmonary print") << false << true << false;
        QTest::newRow("nurse print") << false << false << true;
        QTest::newRow("all") << true << true << true;
    }
    void tabsAndButtonsShownByTheSettings()
    {
        QFETCH(bool, womensCentre);
        QFETCH(bool, pulmonaryPrint);
        QFETCH(bool, nursePrint);
        if (womensCentre)
            QVERIFY(setting(QStringLiteral("EnableWCResult")));
        if (pulmonaryPrint)
            QVERIFY(setting(QStringLiteral("EnablePulmoResultPrint")));
        // Assigned for each data row, false included, so no earlier row's value carries over.
        core::session().HospitalInfo.IsNursePrint = nursePrint;
        QVERIFY(openChart(QStringLiteral("2612001"), QStringLiteral("100001"), 2));
        // The chart becomes the active window again.
        QEvent activate(QEvent::WindowActivate);
        // Activating the window must not undo what the settings have shown or hidden, so the
        // checks come after it.
        QApplication::sendEvent(chart(), &activate);

        QTabWidget *tabs = resultTabs();
        for (int tab : {0, 1, 2, 3, 4, 10})
            QVERIFY(tabs->isTabVisible(tab));
        for (int tab : {5, 6, 8})
            QVERIFY(!tabs->isTabVisible(tab));
        QCOMPARE(tabs->isTabVisible(7), pulmonaryPrint);
        QCOMPARE(tabs->isTabVisible(9), womensCentre);
        for (const char *view : {"cmdResultX2", "cmdResultU2", "cmdCTexit2"}) {
            auto *button = inChart<QPushButton>(QString::fromLatin1(view));
            // isHidden tells the button's own state. isVisible would also be false merely because
            // its tab is not the current one.
            QCOMPARE(!button->isHidden(), nursePrint);
            QVERIFY(!button->isEnabled());
        }
        for (const char *view : {"cmdExitResultE2", "cmdNeuro1", "cmdResultWC1", "cmdMRIResult2"})
            QVERIFY(!inChart<QPushButton>(QString::fromLatin1(view))->isEnabled());
        QCOMPARE(!inChart<QPushButton>(QStringLiteral("cmdPulmo1"))->isHidden(), pulmonaryPrint);
        // The frame and the heading go the opposite way to the button: they are hidden when
        // printing is on.
        QCOMPARE(inChart<QGroupBox>(QStringLiteral("fraPulmo"))->isHidden(), pulmonaryPrint);
        QCOMPARE(inChart<QLabel>(QStringLiteral("lblHead11"))->isHidden(), pulmonaryPrint);
        if (pulmonaryPrint) {
            tabs->setCurrentIndex(7);
            QCOMPARE(listed("mshflexPulmo"), QStringList{QStringLiteral("91131")});
            auto *list = grid("mshflexPulmo");
            // With the frame gone the list takes its room: in a tab widget 1000 pixels wide it
            // must be wider than 800.
            QVERIFY(list->width() > tabs->width() * 8 / 10);
        }
    }
};

SURGIVANT_TEST_MAIN(tst_ResultsTab)
#include "tst_ResultsTab.moc"
