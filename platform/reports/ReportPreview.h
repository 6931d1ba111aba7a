#pragma once

#include "ReportExport.h"

#include <QWidget>
#include <memory>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QSplitter;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace reports {

class PageDocument;
class PageView;

// The viewer control of the report windows: the pages of one report with paging, zoom, the group
// tree, printing and its own export button (which asks its window to export).
class ReportPreview : public QWidget
{
    Q_OBJECT

public:
    explicit ReportPreview(QWidget *parent = nullptr);

    void setDocument(std::shared_ptr<const PageDocument> document);
    std::shared_ptr<const PageDocument> document() const { return m_document; }

    void setGroupTreeVisible(bool visible);
    bool isGroupTreeVisible() const;
    void setPrintEnabled(bool enabled);
    bool isPrintEnabled() const;
    void setExportEnabled(bool enabled);
    bool isExportEnabled() const;
    void setZoom(int percent);
    int zoom() const;
    // Puts a widget of the window at the left end of the tool bar.
    void addLeadingToolWidget(QWidget *widget);

    int currentPage() const; // from 0
    int pageCount() const;
    void showPage(int page);

Q_SIGNALS:
    void exportRequested(reports::ExportFormat format);

private Q_SLOTS:
    void cmdFirstPage_Click();
    void cmdPreviousPage_Click();
    void cmdNextPage_Click();
    void cmdLastPage_Click();
    void cmdPrint_Click();
    void cboZoom_Activated(int index);
    void tvwGroups_ItemClicked(QTreeWidgetItem *item);

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void fillGroupTree();
    void updatePaging();

    std::shared_ptr<const PageDocument> m_document;
    QToolButton *cmdFirstPage = nullptr;
    QToolButton *cmdPreviousPage = nullptr;
    QToolButton *cmdNextPage = nullptr;
    QToolButton *cmdLastPage = nullptr;
    QToolButton *cmdPrint = nullptr;
    QToolButton *cmdExportReport = nullptr;
    QComboBox *cboZoom = nullptr;
    QHBoxLayout *m_tools = nullptr;
    QLabel *lblPage = nullptr;
    QSplitter *m_splitter = nullptr;
    QTreeWidget *tvwGroups = nullptr;
    QScrollArea *m_scroll = nullptr;
    PageView *m_pageView = nullptr;
};

} // namespace reports
