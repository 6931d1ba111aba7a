/*
 * Builds and drives a report viewer: a tool row above a splitter that holds the group tree and the
 * scrolled page view. setDocument shares the document with the page view, then rebuilds the tree
 * and the paging state. The page view holds the current page and the zoom, and this widget reads
 * them back instead of keeping copies. Page moves from the buttons and the tree go through
 * showPage, which clamps the number and refreshes the paging controls. Export choices are passed
 * on as a signal, while printing is started here.
 */
#include "ReportPreview.h"

#include "MessageBox.h"
#include "ErrorBox.h"
#include "PageDocument.h"
#include "PageOutput.h"
#include "PageView.h"
#include "ReportError.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace reports {

namespace {

// The parent owns the button. The object name lets findChild and style sheets reach it.
QToolButton *button(QWidget *parent, const char *name, const QString &text, const QString &tip)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    return b;
}

// Percentages offered in the zoom box. Each is also stored as the item's data, which setZoom
// searches and cboZoom_Activated reads.
constexpr int ZoomLevels[] = {25, 50, 75, 100, 125, 150, 200, 300, 400};

// Item data slots of a tree entry: fillGroupTree writes the target page and the height on it,
// tvwGroups_ItemClicked reads them.
constexpr int GroupPageRole = Qt::UserRole;
constexpr int GroupYRole = Qt::UserRole + 1;

} // namespace

// The controls must exist before they are laid out, connected or given a zoom, since the later
// steps use their pointers unchecked.
ReportPreview::ReportPreview(QWidget *parent) : QWidget(parent)
{
    createControls();
    buildLayout();
    connectSignals();
    setZoom(100);
    updatePaging();
}

void ReportPreview::createControls()
{
    cmdFirstPage = button(this, "cmdFirstPage", QStringLiteral("|<"), tr("First page"));
    cmdPreviousPage = button(this, "cmdPreviousPage", QStringLiteral("<"), tr("Previous page"));
    cmdNextPage = button(this, "cmdNextPage", QStringLiteral(">"), tr("Next page"));
    cmdLastPage = button(this, "cmdLastPage", QStringLiteral(">|"), tr("Last page"));
    cmdPrint = button(this, "cmdPrint", tr("Print"), tr("Print the report"));
    cmdExportReport = button(this, "cmdExportReport", tr("Export"), tr("Export the report to a file"));
    // A press opens the menu at once, so the button itself needs no click handler.
    cmdExportReport->setPopupMode(QToolButton::InstantPopup);
    auto *formats = new QMenu(cmdExportReport);
    formats->setObjectName(QStringLiteral("mnuExportFormats"));
    // The format is captured by value because the loop variable is gone when the action fires.
    for (ExportFormat f : {ExportFormat::Excel, ExportFormat::RichText})
        formats->addAction(exportFilter(f), this, [this, f] { Q_EMIT exportRequested(f); });
    cmdExportReport->setMenu(formats);
    cboZoom = new QComboBox(this);
    cboZoom->setObjectName(QStringLiteral("cboZoom"));
    cboZoom->setToolTip(tr("Zoom"));
    for (int percent : ZoomLevels)
        cboZoom->addItem(QStringLiteral("%1%").arg(percent), percent);
    lblPage = new QLabel(this);
    lblPage->setObjectName(QStringLiteral("lblPage"));
    tvwGroups = new QTreeWidget(this);
    tvwGroups->setObjectName(QStringLiteral("tvwGroups"));
    tvwGroups->setHeaderHidden(true);
    // An explicit hide keeps the tree out of sight when the preview is shown, until
    // setGroupTreeVisible(true).
    tvwGroups->hide();
    m_pageView = new PageView(this);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("pageScroll"));
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The scroll area takes ownership of the page view here.
    m_scroll->setWidget(m_pageView);
}

void ReportPreview::buildLayout()
{
    auto *tools = m_tools = new QHBoxLayout;
    tools->setContentsMargins(4, 2, 4, 2);
    for (QToolButton *b : {cmdFirstPage, cmdPreviousPage})
        tools->addWidget(b);
    tools->addWidget(lblPage);
    for (QToolButton *b : {cmdNextPage, cmdLastPage})
        tools->addWidget(b);
    tools->addSpacing(16);
    tools->addWidget(cmdPrint);
    tools->addWidget(cmdExportReport);
    tools->addSpacing(16);
    tools->addWidget(cboZoom);
    tools->addStretch();

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->addWidget(tvwGroups);
    m_splitter->addWidget(m_scroll);
    // Index 1 is the scroll area, so extra width goes to the pages and not to the tree; this
    // depends on the order of the two addWidget calls.
    m_splitter->setStretchFactor(1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(tools);
    layout->addWidget(m_splitter, 1);
}

void ReportPreview::connectSignals()
{
    connect(cmdFirstPage, &QToolButton::clicked, this, &ReportPreview::cmdFirstPage_Click);
    connect(cmdPreviousPage, &QToolButton::clicked, this, &ReportPreview::cmdPreviousPage_Click);
    connect(cmdNextPage, &QToolButton::clicked, this, &ReportPreview::cmdNextPage_Click);
    connect(cmdLastPage, &QToolButton::clicked, this, &ReportPreview::cmdLastPage_Click);
    connect(cmdPrint, &QToolButton::clicked, this, &ReportPreview::cmdPrint_Click);
    // The activated signal comes from a user's choice and not from setCurrentIndex, so setZoom can
    // update the box without being called again.
    connect(cboZoom, &QComboBox::activated, this, &ReportPreview::cboZoom_Activated);
    connect(tvwGroups, &QTreeWidget::itemClicked, this, &ReportPreview::tvwGroups_ItemClicked);
}

// The page view gets the document before updatePaging runs, because the current page is read from
// the view. A null document leaves the tree empty and the page count at 0.
void ReportPreview::setDocument(std::shared_ptr<const PageDocument> document)
{
    m_document = std::move(document);
    m_pageView->setDocument(m_document);
    fillGroupTree();
    updatePaging();
}

void ReportPreview::setGroupTreeVisible(bool visible)
{
    tvwGroups->setVisible(visible);
    tvwGroups->setEnabled(visible);
}

// Asks for the explicit hidden flag, since isVisible would be false as long as the window itself
// is not shown.
bool ReportPreview::isGroupTreeVisible() const
{
    return !tvwGroups->isHidden();
}

void ReportPreview::setPrintEnabled(bool enabled)
{
    cmdPrint->setEnabled(enabled);
}

bool ReportPreview::isPrintEnabled() const
{
    return cmdPrint->isEnabled();
}

void ReportPreview::setExportEnabled(bool enabled)
{
    cmdExportReport->setEnabled(enabled);
}

bool ReportPreview::isExportEnabled() const
{
    return cmdExportReport->isEnabled();
}

void ReportPreview::setZoom(int percent)
{
    m_pageView->setZoom(percent);
    // The zoom is read back from the view, so the box follows the value the view holds and not the
    // one requested.
    const int index = cboZoom->findData(m_pageView->zoom());
    if (index >= 0) {
        cboZoom->setCurrentIndex(index);
    } else {
        cboZoom->setCurrentIndex(-1);
        cboZoom->setEditText(QStringLiteral("%1%").arg(m_pageView->zoom()));
    }
}

int ReportPreview::zoom() const
{
    return m_pageView->zoom();
}

// Both inserts work from the front of the row, so a widget added later stands to the left of
// earlier ones, each followed by a gap of 8 pixels.
void ReportPreview::addLeadingToolWidget(QWidget *widget)
{
    m_tools->insertWidget(0, widget);
    m_tools->insertSpacing(1, 8);
}

void ReportPreview::cboZoom_Activated(int index)
{
    setZoom(cboZoom->itemData(index).toInt());
}

int ReportPreview::currentPage() const
{
    return m_pageView->page();
}

int ReportPreview::pageCount() const
{
    return m_document ? m_document->pageCount() : 0;
}

// Takes a page counted from 0 and clamps it: with 5 pages, 7 shows page 4 and -1 shows page 0. The
// early return matters because an upper bound of -1 would give qBound an invalid range.
void ReportPreview::showPage(int page)
{
    if (pageCount() == 0)
        return;
    m_pageView->setPage(qBound(0, page, pageCount() - 1));
    updatePaging();
}

void ReportPreview::cmdFirstPage_Click()
{
    showPage(0);
}

// No check for the first page is needed, as showPage clamps the -1.
void ReportPreview::cmdPreviousPage_Click()
{
    showPage(currentPage() - 1);
}

void ReportPreview::cmdNextPage_Click()
{
    showPage(currentPage() + 1);
}

void ReportPreview::cmdLastPage_Click()
{
    showPage(pageCount() - 1);
}

void ReportPreview::cmdPrint_Click()
{
    if (!m_document)
        return;
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    // The dialog counts pages from 1, unlike showPage.
    dialog.setMinMax(1, pageCount());
    if (ui::execModal(dialog) != QDialog::Accepted)
        return;
    // A ReportError is shown to the user here, because exceptions must not pass through Qt's
    // signal delivery.
    try {
        printDocument(*m_document, printer);
    } catch (const ReportError &e) {
        ui::ShowErrorMessage(e, this);
    }
}

void ReportPreview::tvwGroups_ItemClicked(QTreeWidgetItem *item)
{
    if (!item)
        return;
    // The page is switched first, so that the scrolling below applies to the group's own page.
    showPage(item->data(0, GroupPageRole).toInt());
    const qreal y = item->data(0, GroupYRole).toDouble();
    m_scroll->verticalScrollBar()->setValue(qRound(y * logicalDpiY() / 72.0));
}

void ReportPreview::fillGroupTree()
{
    tvwGroups->clear();
    if (!m_document)
        return;
    // Holds the chain of open ancestors, outermost first. Cutting it to the entry's level leaves
    // the parent last: levels 0, 1, 1, 0 give a root with two children and then a second root. An
    // entry that skips a level hangs under the deepest one open.
    QList<QTreeWidgetItem *> parents;
    for (const PageDocument::GroupEntry &g : m_document->groups) {
        parents.resize(qMin<qsizetype>(parents.size(), g.level));
        auto *item = parents.isEmpty() ? new QTreeWidgetItem(tvwGroups) : new QTreeWidgetItem(parents.last());
        item->setText(0, g.label);
        item->setData(0, GroupPageRole, g.page);
        item->setData(0, GroupYRole, g.y);
        parents.append(item);
    }
}

// Must run after each change of page or document. Pages count from 0 inside and from 1 in the
// label: page 2 of 5 reads "Page 3 of 5", and the label is blank without pages.
void ReportPreview::updatePaging()
{
    const int count = pageCount();
    const int page = currentPage();
    lblPage->setText(count ? tr("Page %1 of %2").arg(page + 1).arg(count) : QString());
    cmdFirstPage->setEnabled(page > 0);
    cmdPreviousPage->setEnabled(page > 0);
    cmdNextPage->setEnabled(page + 1 < count);
    cmdLastPage->setEnabled(page + 1 < count);
}

} // namespace reports
