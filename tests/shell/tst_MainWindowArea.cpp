#include "FlexGrid.h"
#include "MessageScript.h"
#include "ScopedScreen.h"
#include "SharedComponents.h"
#include "clsCurrentuser.h"
#include "Session.h"
#include "SessionDatabase.h"
#include "TestMain.h"
#include "frmReport.h"
#include "frmReportViewer.h"
#include "frmSearch.h"
#include "mdiORMenu.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <memory>
#include <optional>

// The windows of the main window's area as the nurse meets them: each one opened comes to the front,
// active, under its own title, also when a dialog asked for it and the main window is active again only
// after the dialog has closed.
class tst_MainWindowArea : public QObject
{
    Q_OBJECT

    SessionDatabase m_db;
    std::unique_ptr<shell::mdiORMenu> m_window;
    std::unique_ptr<QWidget> m_elsewhere;
    // What the chart and the operations index were opened with, by form name.
    QList<std::pair<QString, core::ScreenProperties>> m_opened;
    std::optional<ScopedScreen> m_chart;
    std::optional<ScopedScreen> m_patientIndex;

    QMdiArea &area() const { return *m_window->mdiArea(); }

    QMdiSubWindow *front() const
    {
        const QList<QMdiSubWindow *> stack = area().subWindowList(QMdiArea::StackingOrder);
        return stack.isEmpty() ? nullptr : stack.last();
    }

    // What the Window menu lists when the user opens it: each line's text, the checked one marked.
    QStringList windowMenu() const
    {
        QMenu *menu = m_window->findChild<QMenu *>(QStringLiteral("mnuWindow"));
        emit menu->aboutToShow();
        QStringList lines;
        for (const QAction *item : menu->actions())
            if (!item->isSeparator() && !item->text().isEmpty())
                lines.append(item->text() + (item->isChecked() ? QStringLiteral(" *") : QString()));
        return lines;
    }

    // A dialog that has closed leaves no window active until the window manager gives the main window
    // back: here another window holds the activation meanwhile.
    bool mainWindowNotActiveYet()
    {
        m_elsewhere->show();
        m_elsewhere->activateWindow();
        return QTest::qWaitForWindowActive(m_elsewhere.get());
    }
    bool mainWindowActiveAgain()
    {
        m_window->activateWindow();
        return QTest::qWaitForWindowActive(m_window.get());
    }

    // The viewer in front is the one the user works in, filling the area, and keeps the focus.
    void verifyInFront(const QString &title)
    {
        QMdiSubWindow *window = front();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), title);
        QVERIFY(qobject_cast<reports::frmReportViewer *>(window->widget()));
        QCOMPARE(area().activeSubWindow(), window);
        QVERIFY(window->isMaximized());
        QCOMPARE(window->geometry(), area().viewport()->rect());
        QVERIFY(window->isAncestorOf(QApplication::focusWidget()));
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_db.open());
        QVERIFY(m_db.loadDemo());
        shell::registerPatientListScreens();
        core::Session &s = core::session();
        s.CurrentUser = {QStringLiteral("1001"), QStringLiteral("SANTOS, MARIA CLARA"), QStringLiteral("MCS"),
                         QStringLiteral("29")};
        s.StationCode = QStringLiteral("OR");
        core::sharedComponents().CurrentUser = std::make_unique<components::clsCurrentuser>();
        m_opened.clear();
        for (auto [screen, form] : {std::pair{&m_chart, "frmFinal"}, std::pair{&m_patientIndex, "frmPatientIndex"}})
            screen->emplace(QString::fromLatin1(form), [this, form](QWidget *, const core::ScreenProperties &p) {
                m_opened.append({QString::fromLatin1(form), p});
            });
        m_window = std::make_unique<shell::mdiORMenu>();
        m_elsewhere = std::make_unique<QWidget>();
        reports::setContext({&m_db.conn(), QStringLiteral("Mercy Valley General Hospital"), QStringLiteral("1 Valley Road"),
                             m_window->mdiArea()});
        m_window->show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        // The list opens from the toolbar, its grid holding the focus.
        m_window->findChild<QToolButton *>(QStringLiteral("Open"))->click();
        const shell::frmSearch *list = m_window->findChild<shell::frmSearch *>();
        QVERIFY(list && list->isAncestorOf(QApplication::focusWidget()));
    }

    void cleanup()
    {
        m_window.reset();
        m_elsewhere.reset();
        m_chart.reset();
        m_patientIndex.reset();
        m_db.close();
    }

    // Reports menu, "Monthly Census Report", View in the date dialog: the report opens over the list.
    void aReportViewedFromItsDateDialogOpensInFront()
    {
        MessageScript script;
        script.expectDialog<shell::frmReport>([this](shell::frmReport &dialog) {
            dialog.cmdOption[0]->click();
            QVERIFY(mainWindowNotActiveYet());
        });
        m_window->menuItem(QStringLiteral("mnuCensusOrig"))->trigger();
        QVERIFY(script.done());
        QVERIFY(mainWindowActiveAgain());

        verifyInFront(QStringLiteral("Operating Room Census Report"));
        QCOMPARE(windowMenu(), (QStringList{QStringLiteral("&1 Patient List"), QStringLiteral("&2 Operating Room Census Report *")}));
    }

    // A patient clicked, then a search that finds nobody: no link, item or button acts on a patient any
    // more, and the empty row is no record to count or to open.
    void afterASearchThatFindsNobodyNothingOpensForAPatient()
    {
        shell::frmSearch *list = m_window->findChild<shell::frmSearch *>();
        controls::FlexGrid &grid = list->grid();
        const auto clickRow = [&grid] {
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(0, 3)).center());
        };
        const auto link = [list](int i) { return list->findChild<QLabel *>(QStringLiteral("lblProcedures%1").arg(i)); };
        auto *recNum = list->findChild<QLabel *>(QStringLiteral("lblRecNum"));
        clickRow();
        QVERIFY(link(2)->isEnabled() && m_window->menuItem(QStringLiteral("mnuInfo"))->isEnabled());

        auto *lastName = list->findChild<QLineEdit *>(QStringLiteral("txtSearch0"));
        QTest::mouseClick(lastName, Qt::LeftButton);
        QTest::keyClicks(lastName, QStringLiteral("ZZZ"));
        QTest::keyClick(lastName, Qt::Key_Return);
        QCOMPARE(grid.Rows(), 2);
        QCOMPARE(recNum->text(), QString());
        for (int i = 0; i < 3; ++i)
            QVERIFY2(!link(i)->isEnabled(), qPrintable(link(i)->text()));
        for (const char *item : {"mnuInfo", "mnuRS", "mnuLedger"})
            QVERIFY2(!m_window->menuItem(QString::fromLatin1(item))->isEnabled(), item);
        QTest::mouseClick(link(2), Qt::LeftButton);

        // The empty row answers that there is no record, and stays no patient.
        MessageScript script;
        script.expectMessage(QStringLiteral("No records found."), QStringLiteral("Notification"), ui::Icon::Information);
        clickRow();
        QVERIFY(script.done());
        QCOMPARE(recNum->text(), QString());
        QVERIFY(!link(2)->isEnabled());
        QTest::mouseClick(link(2), Qt::LeftButton);
        script.expectMessage(QStringLiteral("No records found."), QStringLiteral("Notification"), ui::Icon::Information);
        QTest::keyClick(&grid, Qt::Key_Return);
        QVERIFY(script.done());

        // "Clinical Operation" opens the operations index without the patient clicked before.
        m_window->findChild<QToolButton *>(QStringLiteral("Operation"))->click();
        QVERIFY(script.done());
        QCOMPARE(m_opened.size(), 1);
        QCOMPARE(m_opened.first().first, QStringLiteral("frmPatientIndex"));
        QVERIFY(m_opened.first().second.isEmpty());
    }

    // A patient clicked in the list, then Inquiry, "Request Status": the list of requests opens in front,
    // named in the Window menu by its command.
    void requestStatusOpensInFrontUnderItsName()
    {
        shell::frmSearch *list = m_window->findChild<shell::frmSearch *>();
        controls::FlexGrid &grid = list->grid();
        const QRect row = grid.visualRect(grid.model()->index(0, 3));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, row.center());
        QVERIFY(!core::session().CurrentPatient.IdNum.isEmpty());

        MessageScript script;
        m_window->menuItem(QStringLiteral("mnuRS"))->trigger();
        QVERIFY(script.done());
        QVERIFY(mainWindowActiveAgain());

        verifyInFront(QStringLiteral("Request Status"));
        QCOMPARE(windowMenu().last(), QStringLiteral("&2 Request Status *"));

        // Opened again from the toolbar, the list comes back to the front.
        m_window->findChild<QToolButton *>(QStringLiteral("Open"))->click();
        QCOMPARE(front()->widget(), list);
        QCOMPARE(area().activeSubWindow(), front());
        QCOMPARE(windowMenu().first(), QStringLiteral("&1 Patient List *"));
    }
};

SURGIVANT_TEST_MAIN(tst_MainWindowArea)
#include "tst_MainWindowArea.moc"
