/*
 * Declares a widget that shows one laid-out report and lets the user page through it, jump to a
 * group and print. The document is shared and read-only, so the caller may keep its own reference.
 * Page numbers count from 0 throughout the interface.
 */
#pragma once

#include <QWidget>
#include <memory>

// Forward declarations suffice because the members are pointers.
class QLabel;
class QScrollArea;
class QSplitter;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace reports {

class PageDocument;
class PageView;

// The viewer control of the report windows: the pages of one report with paging, the group tree
// and printing.
class ReportPreview : public QWidget
{
    Q_OBJECT

public:
    explicit ReportPreview(QWidget *parent = nullptr);

    // Replaces the report shown; null is accepted and gives a page count of 0.
    void setDocument(std::shared_ptr<const PageDocument> document);
    std::shared_ptr<const PageDocument> document() const { return m_document; }

    void setGroupTreeVisible(bool visible);
    bool isGroupTreeVisible() const;
    void setPrintEnabled(bool enabled);
    bool isPrintEnabled() const;
    void setZoom(int percent);

    int currentPage() const; // from 0
    int pageCount() const;
    // Clamps a number out of range to the nearest page and does nothing without pages.
    void showPage(int page);

private Q_SLOTS:
    void cmdFirstPage_Click();
    void cmdPreviousPage_Click();
    void cmdNextPage_Click();
    void cmdLastPage_Click();
    void cmdPrint_Click();
    void tvwGroups_ItemClicked(QTreeWidgetItem *item);

private:
    void createControls();
    void buildLayout();
    void connectSignals();
    void fillGroupTree();
    void updatePaging();

    std::shared_ptr<const PageDocument> m_document;
    // These are child widgets, deleted by Qt's parent ownership and not by this class.
    QToolButton *cmdFirstPage = nullptr;
    QToolButton *cmdPreviousPage = nullptr;
    QToolButton *cmdNextPage = nullptr;
    QToolButton *cmdLastPage = nullptr;
    QToolButton *cmdPrint = nullptr;
    QLabel *lblPage = nullptr;
    QSplitter *m_splitter = nullptr;
    QTreeWidget *tvwGroups = nullptr;
    QScrollArea *m_scroll = nullptr;
    PageView *m_pageView = nullptr;
};

} // namespace reports
