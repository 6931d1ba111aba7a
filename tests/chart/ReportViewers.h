#pragma once

#include "ReportEngine.h"
#include "frmReportViewer.h"

#include <QApplication>
#include <QPointer>

// The report viewers that printing from the chart opened as windows of their own.
inline reports::frmReportViewer *lastReportViewer()
{
    reports::frmReportViewer *viewer = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *v = qobject_cast<reports::frmReportViewer *>(w))
            viewer = v;
    return viewer;
}

// Closes every viewer and releases the report they showed.
inline void closeReportViewers()
{
    QList<QPointer<QWidget>> viewers;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<reports::frmReportViewer *>(w))
            viewers.append(w);
    qDeleteAll(viewers);
    reports::ReleaseCurrentReport();
}
