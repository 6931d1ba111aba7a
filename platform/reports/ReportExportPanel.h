#pragma once

#include "ReportExport.h"

#include <QObject>
#include <QString>
#include <memory>

class QFileDialog;
class QFrame;
class QPushButton;
class QToolButton;
class QWidget;

namespace reports {

class PageDocument;
class ReportPreview;

// The "Export" button of a report window with its panel of the two formats and its save dialog. It
// exports the report its window shows; the dialog keeps the name last chosen in that window.
class ReportExportPanel : public QObject
{
    Q_OBJECT

public:
    ReportExportPanel(QWidget *window, ReportPreview *preview);

    void setReport(std::shared_ptr<const PageDocument> pages);
    // Asks for a file and writes the report to it; a cancelled dialog writes nothing, a failure is
    // shown in the common error box.
    void exportTo(ExportFormat format);

    QPushButton *cmdExport = nullptr;
    QFrame *pctMore = nullptr;
    QToolButton *imgExcel = nullptr;
    QToolButton *imgRTF = nullptr;
    QFileDialog *dlgOpen1 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private Q_SLOTS:
    void cmdExport_Click();

private:
    void createControls();
    void connectSignals();
    void placePanel();

    QWidget *m_window;
    ReportPreview *m_preview;
    std::shared_ptr<const PageDocument> m_pages;
    QString m_fileName;
};

} // namespace reports
