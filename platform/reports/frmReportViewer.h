#pragma once

#include <QWidget>
#include <memory>

namespace reports {

class PageDocument;
class ReportPreview;

// The report viewer: a child window of the main window showing one report, of which any number can be
// open. It keeps showing its report after another is loaded; closing it releases the current report.
class frmReportViewer : public QWidget
{
    Q_OBJECT

public:
    explicit frmReportViewer(QWidget *parent = nullptr);

    // Set before the window is shown.
    void setShowGroupTree(bool show);
    void setDisablePrintExport(bool disable);
    void setReport(std::shared_ptr<const PageDocument> pages);

    ReportPreview *CRViewer1 = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    void buildLayout();
};

} // namespace reports
