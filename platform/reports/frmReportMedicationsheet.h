#pragma once

#include <QDialog>
#include <memory>

namespace reports {

class PageDocument;
class ReportPreview;

// The modal twin of the report viewer: its caller waits until it is closed. It always offers printing;
// closing it releases the current report.
class frmReportMedicationsheet : public QDialog
{
    Q_OBJECT

public:
    explicit frmReportMedicationsheet(QWidget *parent = nullptr);

    // Set before the dialog is shown.
    void setShowGroupTree(bool show);
    void setReport(std::shared_ptr<const PageDocument> pages);

    void done(int result) override;

    ReportPreview *CRViewer1 = nullptr;

private:
    void createControls();
    void buildLayout();
};

} // namespace reports
