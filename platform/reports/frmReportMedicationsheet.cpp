/*
 * Fills a dialog with one preview widget and hands it the pages and the group-tree setting. The
 * constructor creates the preview before the layout that places it, and the dialog ends through
 * done(), which releases the current report.
 */
#include "frmReportMedicationsheet.h"

#include "ReportEngine.h"
#include "ReportPreview.h"

#include <QVBoxLayout>

namespace reports {

frmReportMedicationsheet::frmReportMedicationsheet(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmReportMedicationsheet"));
    createControls();
    buildLayout();
}

void frmReportMedicationsheet::createControls()
{
    CRViewer1 = new ReportPreview(this);
    CRViewer1->setObjectName(QStringLiteral("CRViewer1"));
}

void frmReportMedicationsheet::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CRViewer1);
    resize(900, 700);
    setWindowState(Qt::WindowMaximized);
}

void frmReportMedicationsheet::setShowGroupTree(bool show)
{
    CRViewer1->setGroupTreeVisible(show);
}

void frmReportMedicationsheet::setReport(std::shared_ptr<const PageDocument> pages)
{
    CRViewer1->setDocument(std::move(pages));
    CRViewer1->setZoom(100);
}

void frmReportMedicationsheet::done(int result)
{
    // Accepting, rejecting and the close button all end in done(), so one release here covers
    // them.
    ReleaseCurrentReport();
    QDialog::done(result);
}

} // namespace reports
