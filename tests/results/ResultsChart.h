/*
 * Builds a main window over the demo database, opens a patient's chart in it through the screen
 * registry and gives tests short ways to its tabs, lists and rows. setUp comes first, then open.
 * The widget lookups go through the chart found under the window, so they need an open that
 * succeeded.
 */
#pragma once

#include "ChartScreens.h"
#include "FlexGrid.h"
#include "HospitalConfiguration.h"
#include "ResultsScreens.h"
#include "ScreenRegistry.h"
#include "Session.h"
#include "SessionDatabase.h"
#include "frmFinal.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QTabWidget>
#include <QTest>

// The chart of the demo hospital in a main window, opened as the patient list's double-click opens
// it, with the results page registered as the program registers it.
class ResultsChart
{
public:
    bool setUp(SessionDatabase &db)
    {
        if (!db.open() || !db.loadDemo())
            return false;
        // Read only once the demo data is loaded, because the hospital settings come from the
        // database.
        core::LoadHospitalSettings();
        chart::registerChartScreens();
        results::registerResultsScreens();
        core::session().CurrentUser.EmployeeCode = QStringLiteral("1001");
        m_main = std::make_unique<QMainWindow>();
        m_main->setCentralWidget(new QMdiArea(m_main.get()));
        m_main->resize(1366, 768);
        m_main->show();
        return true;
    }
    void tearDown() { m_main.reset(); }

    bool open(const QString &idNum, const QString &hospNum, int tab = 0)
    {
        core::ScreenProperties properties{{QStringLiteral("txtPno"), hospNum},
                                          {QStringLiteral("txtId"), idNum},
                                          {QStringLiteral("tabSSTab1"), tab}};
        // Repeated opens pass these flags too, so a second patient opened in the same window gets
        // fresh lists.
        for (const char *flag : {"ReloadResultsTab", "ReloadUltrasoundResults", "ReloadCTResults", "ReloadLabResults",
                                 "ReloadHeartResults", "ReloadPTResults", "ReloadNuclearResults", "ReloadPulmoResults",
                                 "ReloadNeuroResults"})
            properties.insert(QString::fromLatin1(flag), true);
        core::screens().open(QStringLiteral("frmFinal"), m_main.get(), properties);
        // The chart is tested first because the wait dereferences it; the wait gives up after Qt's
        // default five seconds.
        return chart() && QTest::qWaitFor([this] { return chart()->isReady(); });
    }

    chart::frmFinal *chart() const { return m_main->findChild<chart::frmFinal *>(); }
    QMdiArea *area() const { return qobject_cast<QMdiArea *>(m_main->centralWidget()); }
    template<class W>
    W *find(const QString &name) const
    {
        return chart()->findChild<W *>(name);
    }
    QTabWidget *mainTabs() const { return find<QTabWidget>(QStringLiteral("tabSSTab1")); }
    QTabWidget *resultTabs() const { return find<QTabWidget>(QStringLiteral("tabSSTab2")); }
    controls::FlexGrid *grid(const QString &name) const { return find<controls::FlexGrid>(name); }
    // The results page, entered as the user does: the chart's tab, then the department's.
    void chooseResults(int department = 0) const
    {
        mainTabs()->setCurrentIndex(2);
        resultTabs()->setCurrentIndex(department);
    }
    // The request numbers a list shows.
    QStringList listed(const QString &name) const
    {
        QStringList numbers;
        controls::FlexGrid *g = grid(name);
        // Row 0 holds the captions. A list without records still has one blank row and yields a
        // single empty string.
        for (int r = 1; r < g->Rows(); ++r)
            numbers.append(g->TextMatrix(r, 1));
        return numbers;
    }
    // A user's click on a data row (1 is the first).
    void clickRow(const QString &name, int row) const
    {
        controls::FlexGrid *g = grid(name);
        // The model has no caption row, so grid row 2 is model row 1. Nothing is scrolled: the row
        // must be in view.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(row - 1, 1)).center());
    }

private:
    std::unique_ptr<QMainWindow> m_main;
};
