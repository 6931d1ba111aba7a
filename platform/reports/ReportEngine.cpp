/*
 * Keeps the one current report and the station's context in shared state, and routes the report to
 * its output. LoadReport must come first; LoadSubreport and ShowReport throw without a current
 * report. ShowReport lays out the pages, then prints them or hands them to a modal or child
 * viewer. Only printing releases the report afterwards.
 */
#include "ReportEngine.h"

#include "ChildWindows.h"
#include "MessageBox.h"
#include "PageOutput.h"
#include "Report.h"
#include "ReportError.h"
#include "ReportPaths.h"
#include "DbError.h"
#include "frmReportMedicationsheet.h"
#include "frmReportViewer.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>

namespace reports {

namespace {

struct EngineState
{
    std::shared_ptr<Report> currentReport;
    ReportContext context;
    // The area may close before the engine is told; the guard keeps a viewer from landing in a dead one.
    QPointer<QMdiArea> mdiArea;
    // When empty, ShowReport prints on the default printer.
    PrintHandler printHandler;
};

EngineState &state()
{
    static EngineState engine;
    return engine;
}

// A missing connection is reported here as a database error, so it surfaces when a report is
// shown, not when it is loaded.
db::Connection &reportConnection()
{
    if (!state().context.connection)
        throw db::DbError(QStringLiteral("The connection cannot be used to perform this operation. It is either "
                                         "closed or invalid in this context."),
                          QStringLiteral("3709"));
    return *state().context.connection;
}

// Tries the area from the context, then one anywhere inside the active window, then the central
// widget of a main window. Null means the viewer has to open as a window of its own.
QMdiArea *findMdiArea()
{
    if (state().mdiArea)
        return state().mdiArea;
    if (QWidget *active = QApplication::activeWindow())
        if (auto *area = active->findChild<QMdiArea *>())
            return area;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<QMainWindow *>(w))
            if (auto *area = qobject_cast<QMdiArea *>(window->centralWidget()))
                return area;
    return nullptr;
}

} // namespace

void LoadReport(const QString &path, const QVariantList &values)
{
    const QString file = resolveReportPath(path, QCoreApplication::applicationDirPath());
    if (file.isEmpty())
        throw ReportError(QStringLiteral("The report file \"%1\" does not exist.").arg(path));
    // Opened before the current report is replaced, so a template that fails to open leaves the
    // earlier report in place.
    std::shared_ptr<Report> report = Report::open(file);
    state().currentReport = report;
    // The heading is the hospital's as the configuration holds it, not a fresh read of the database.
    report->setHeading(state().context.hospitalName, state().context.hospitalAddress);
    // The new report is already current here; if a value is refused, it stays current with the
    // unfilled fields it was opened with.
    report->setParameters(values);
}

void LoadSubreport(const QString &name, const QVariantList &values)
{
    if (!state().currentReport)
        throw ReportError(QStringLiteral("No report is open to fill the sub-report \"%1\".").arg(name));
    state().currentReport->setSubreportParameters(name, values);
}

void ShowReport(GroupTree groupTree, const QString &caption, Output output, PrintExport printExport)
{
    const std::shared_ptr<Report> report = state().currentReport;
    if (!report)
        throw ReportError(QStringLiteral("No report is open to show."));
    // Laid out before any window is created, so a data or layout error reaches the caller without
    // leaving an empty viewer behind.
    const std::shared_ptr<const PageDocument> pages = report->pages(reportConnection());
    switch (output) {
    case Output::Printer:
        if (state().printHandler)
            state().printHandler(*pages, caption);
        else
            printToDefaultPrinter(*pages, caption);
        // Reached only when printing did not throw; after a failure the report is still current
        // and can be shown again.
        ReleaseCurrentReport();
        return;
    case Output::MedicationSheet: {
        // Over the dialog that waits for it, even when another window (the assistant's, say) holds the
        // activation, so that it never comes up behind the dialog.
        QWidget *owner = QApplication::activeModalWidget();
        // Lives on the stack, as the modal call below returns only when the viewer is closed.
        // Without a modal dialog the active window becomes the owner.
        frmReportMedicationsheet viewer(owner ? owner : QApplication::activeWindow());
        viewer.setWindowTitle(caption);
        viewer.setShowGroupTree(groupTree == GroupTree::Shown);
        viewer.setReport(pages);
        ui::execModal(viewer);
        return;
    }
    case Output::Viewer:
        break;
    }
    auto *viewer = new frmReportViewer;
    viewer->setWindowTitle(caption);
    viewer->setShowGroupTree(groupTree == GroupTree::Shown);
    viewer->setDisablePrintExport(printExport == PrintExport::Disabled);
    viewer->setReport(pages);
    if (QMdiArea *area = findMdiArea()) {
        ui::addChildWindow(*area, viewer);
    } else {
        // No area holds this window, so it must delete itself when closed.
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        viewer->showMaximized();
    }
}

std::shared_ptr<Report> CurrentReport()
{
    return state().currentReport;
}

void ReleaseCurrentReport()
{
    // Drops only the engine's hold; a caller that kept the pointer from CurrentReport can go on
    // using the report.
    state().currentReport.reset();
}

void setContext(const ReportContext &context)
{
    state().context = context;
    // The context keeps the plain pointer as well, but findMdiArea reads this guarded copy, which
    // turns null when the area is destroyed.
    state().mdiArea = context.mdiArea;
}

const ReportContext &context()
{
    return state().context;
}

void setPrintHandler(PrintHandler handler)
{
    state().printHandler = std::move(handler);
}

void resetEngine()
{
    state() = EngineState();
}

} // namespace reports
