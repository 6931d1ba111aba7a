#include "ReportEngine.h"

#include "MessageBox.h"
#include "PageOutput.h"
#include "Report.h"
#include "ReportError.h"
#include "ReportPaths.h"
#include "Session.h"
#include "frmReportMedicationsheet.h"
#include "frmReportViewer.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace reports {

namespace {

std::shared_ptr<Report> currentReport;
QPointer<QMdiArea> mdiArea;
PrintHandler printHandler;

QMdiArea *findMdiArea()
{
    if (mdiArea)
        return mdiArea;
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
    std::shared_ptr<Report> report = Report::open(file);
    currentReport = report;
    // The heading is the hospital's as the configuration holds it, not a fresh read of the database.
    const core::HospitalInfoRecord &hospital = core::session().HospitalInfo;
    report->setHeading(hospital.Company, hospital.Address1);
    report->setParameters(values);
}

void LoadSubreport(const QString &name, const QVariantList &values)
{
    if (!currentReport)
        throw ReportError(QStringLiteral("No report is open to fill the sub-report \"%1\".").arg(name));
    currentReport->setSubreportParameters(name, values);
}

void ShowReport(GroupTree groupTree, const QString &caption, Output output, PrintExport printExport)
{
    const std::shared_ptr<Report> report = currentReport;
    if (!report)
        throw ReportError(QStringLiteral("No report is open to show."));
    const std::shared_ptr<const PageDocument> pages = report->pages(core::connection());
    switch (output) {
    case Output::Printer:
        if (printHandler)
            printHandler(*pages, caption);
        else
            printToDefaultPrinter(*pages, caption);
        ReleaseCurrentReport();
        return;
    case Output::MedicationSheet: {
        frmReportMedicationsheet viewer(QApplication::activeWindow());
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
        QMdiSubWindow *window = area->addSubWindow(viewer);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->showMaximized();
    } else {
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        viewer->showMaximized();
    }
}

std::shared_ptr<Report> CurrentReport()
{
    return currentReport;
}

void ReleaseCurrentReport()
{
    currentReport.reset();
}

void setMdiArea(QMdiArea *area)
{
    mdiArea = area;
}

void setPrintHandler(PrintHandler handler)
{
    printHandler = std::move(handler);
}

} // namespace reports
