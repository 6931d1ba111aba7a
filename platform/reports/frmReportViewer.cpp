/*
 * Fills a plain widget with one preview and passes the pages and the display settings on to it.
 * The constructor creates the preview first because the layout and the setters use it. Closing the
 * window releases the current report.
 */
#include "frmReportViewer.h"

#include "ReportEngine.h"
#include "ReportPreview.h"

#include <QCloseEvent>
#include <QVBoxLayout>

namespace reports {

frmReportViewer::frmReportViewer(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmReportViewer"));
    createControls();
    buildLayout();
}

void frmReportViewer::createControls()
{
    CRViewer1 = new ReportPreview(this);
    CRViewer1->setObjectName(QStringLiteral("CRViewer1"));
}

void frmReportViewer::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CRViewer1);
    resize(900, 700);
}

void frmReportViewer::setShowGroupTree(bool show)
{
    CRViewer1->setGroupTreeVisible(show);
}

void frmReportViewer::setDisablePrintExport(bool disable)
{
    // The flag is turned round: disable = true reaches the preview as print enabled = false.
    CRViewer1->setPrintEnabled(!disable);
}

void frmReportViewer::setReport(std::shared_ptr<const PageDocument> pages)
{
    CRViewer1->setDocument(std::move(pages));
    CRViewer1->setZoom(100);
}

void frmReportViewer::closeEvent(QCloseEvent *event)
{
    ReleaseCurrentReport();
    QWidget::closeEvent(event);
}

} // namespace reports
