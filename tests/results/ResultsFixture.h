#pragma once

#include "Connection.h"
#include "HospitalConfiguration.h"
#include "ReportEngine.h"
#include "ResultsChart.h"
#include "Session.h"
#include "SessionDatabase.h"
#include "frmReportViewer.h"
#include "PageDocument.h"
#include "ReportPreview.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>

// The report viewers of the results tabs as the user sees them: in the main window's area, in the
// order they opened.
inline QList<reports::frmReportViewer *> openViewers(QMdiArea *area)
{
    QList<reports::frmReportViewer *> viewers;
    for (QMdiSubWindow *w : area->subWindowList(QMdiArea::CreationOrder))
        if (auto *v = qobject_cast<reports::frmReportViewer *>(w->widget()))
            viewers.append(v);
    return viewers;
}

inline QString viewerText(const reports::frmReportViewer *viewer)
{
    return viewer->CRViewer1->document()->dump();
}

inline bool printsAndExports(const reports::frmReportViewer *viewer)
{
    return viewer->findChild<QToolButton *>(QStringLiteral("cmdPrint"))->isEnabled() &&
           viewer->findChild<QToolButton *>(QStringLiteral("cmdExportReport"))->isEnabled();
}

inline void closeViewers(QMdiArea *area)
{
    for (QMdiSubWindow *w : area->subWindowList())
        if (qobject_cast<reports::frmReportViewer *>(w->widget()))
            delete w;
}

// A setting of STATION..tbNurseSetup turned on and the settings read again.
inline bool turnOn(SessionDatabase &db, const char *field)
{
    if (!db.insert(QStringLiteral("STATION..tbNurseSetup"),
                   {{QStringLiteral("Field"), QString::fromLatin1(field)}, {QStringLiteral("value"), QStringLiteral("1")}}))
        return false;
    core::session().SystemSettings.LoadParameters();
    return true;
}

// The reports' heading the hospital's, as the main window hands it to the report engine.
inline void useHospitalHeading(SessionDatabase &db)
{
    const core::Session &s = core::session();
    reports::setContext({&db.conn(), s.HospitalInfo.Company, s.HospitalInfo.Address1, nullptr});
}

// The hospital of another client, its settings and heading loaded again.
inline bool becomeClient(SessionDatabase &db, const QString &code)
{
    if (!db.exec(QStringLiteral("UPDATE PATIENT_DATA..tbHospitalInfo SET clientname = ?"), {code}))
        return false;
    core::LoadHospitalSettings();
    useHospitalHeading(db);
    return core::session().HospitalInfo.ClientCode == code;
}

// The chart of an admission opened on its results page and one department's tab, shown as the chart
// shows it under its settings (a hidden one made visible).
inline bool openOnTab(ResultsChart &chart, int tab, const QString &idNum = QStringLiteral("2612001"),
                      const QString &hospNum = QStringLiteral("100001"))
{
    if (!chart.open(idNum, hospNum))
        return false;
    chart.mainTabs()->setCurrentIndex(2);
    chart.resultTabs()->setTabVisible(tab, true);
    chart.resultTabs()->setCurrentIndex(tab);
    return true;
}

// The viewers, the chart and the database gone, as after a test.
inline void closeChart(ResultsChart &chart, SessionDatabase &db)
{
    closeViewers(chart.area());
    chart.tearDown();
    reports::ReleaseCurrentReport();
    db.close();
}
