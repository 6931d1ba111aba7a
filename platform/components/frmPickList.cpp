/*
 * Runs a search window over rows that a caller-supplied loader provides. A change of the search
 * text calls the loader again and rebuilds the list, with the first row made current. Activating a
 * row or pressing OK goes through one slot, which copies the row's texts and accepts the dialog.
 * The caller then reads the copy, which stays empty if the window is cancelled.
 */
#include "frmPickList.h"

#include "ErrorBox.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace components {

// The loader is already called from here, through loadLookups, so whatever it uses must be ready
// before the window is constructed. The title and columns are stored first because the setup steps
// read them.
frmPickList::frmPickList(const QString &title, const QList<PickListColumn> &columns, Loader loader, QWidget *parent)
    : QDialog(parent), m_title(title), m_columns(columns), m_loader(std::move(loader))
{
    createControls();
    buildLayout();
    connectSignals();
    loadLookups();
}

void frmPickList::createControls()
{
    setObjectName(QStringLiteral("frmPickList"));
    setWindowTitle(m_title);
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setPlaceholderText(QStringLiteral("Type to search"));
    // Lets eventFilter see the Down key before the edit field does.
    txtSearch->installEventFilter(this);
    lvwList = new QTreeWidget(this);
    lvwList->setObjectName(QStringLiteral("lvwList"));
    lvwList->setRootIsDecorated(false);
    lvwList->setUniformRowHeights(true);
    lvwList->setAllColumnsShowFocus(true);
    QStringList headings;
    for (const PickListColumn &c : m_columns)
        headings.append(c.heading);
    lvwList->setHeaderLabels(headings);
    for (int i = 0; i < m_columns.size(); ++i)
        lvwList->setColumnWidth(i, m_columns.at(i).width);
    lblCount = new QLabel(this);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // Enter in the search field triggers this button, so typing and pressing Enter picks the
    // current row.
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
}

void frmPickList::buildLayout()
{
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(lblCount);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(txtSearch);
    layout->addWidget(lvwList);
    layout->addLayout(buttons);
    // Starts with 40 pixels beyond the columns themselves: columns of 100 and 300 give a width of
    // 440. The total is capped at 900, beyond which the list has to scroll.
    int width = 40;
    for (const PickListColumn &c : m_columns)
        width += c.width;
    resize(qMin(width, 900), 420);
}

void frmPickList::connectSignals()
{
    connect(txtSearch, &QLineEdit::textChanged, this, &frmPickList::txtSearch_TextChanged);
    connect(lvwList, &QTreeWidget::itemActivated, this, &frmPickList::lvwList_ItemActivated);
    connect(cmdOK, &QPushButton::clicked, this, &frmPickList::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPickList::reject);
}

void frmPickList::loadLookups()
{
    reload();
    txtSearch->setFocus();
}

void frmPickList::reload()
{
    // The rows are fetched into a local list before the tree is touched, so when the loader
    // throws, the error is shown and the previous rows and count stay in place.
    QList<QStringList> rows;
    try {
        rows = m_loader(txtSearch->text().trimmed());
    } catch (const std::exception &e) {
        ui::ShowErrorMessage(e, this);
        return;
    }
    lvwList->clear();
    QList<QTreeWidgetItem *> items;
    for (const QStringList &row : rows)
        items.append(new QTreeWidgetItem(row));
    // The tree takes ownership of the new items; clear() has already deleted the old ones, so no
    // item pointer may be kept across a reload.
    lvwList->addTopLevelItems(items);
    // Makes the first row current so that OK or Enter works without a selection by hand. An empty
    // list has no current row.
    if (!items.isEmpty())
        lvwList->setCurrentItem(items.first());
    lblCount->setText(rows.size() == 1 ? QStringLiteral("1 entry") : QStringLiteral("%1 entries").arg(rows.size()));
}

void frmPickList::setSearchText(const QString &text)
{
    // QLineEdit emits textChanged only when the text really changes. The same text therefore needs
    // a direct reload, while a new text loads through the signal, and either way the loader runs
    // once.
    if (txtSearch->text() == text)
        reload();
    else
        txtSearch->setText(text);
}

QString frmPickList::searchText() const
{
    return txtSearch->text();
}

int frmPickList::rowCount() const
{
    return lvwList->topLevelItemCount();
}

bool frmPickList::selectRow(int row)
{
    // topLevelItem gives null for an index outside the list, negative ones included, which covers
    // the range check.
    QTreeWidgetItem *item = lvwList->topLevelItem(row);
    if (!item)
        return false;
    lvwList->setCurrentItem(item);
    return true;
}

bool frmPickList::selectCode(const QString &code)
{
    // Searches just the rows now loaded and compares the whole first column without regard to
    // case, so "a10" finds "A10" but not "A10.1". With duplicates the first row wins.
    for (int i = 0; i < lvwList->topLevelItemCount(); ++i)
        if (lvwList->topLevelItem(i)->text(0).compare(code, Qt::CaseInsensitive) == 0)
            return selectRow(i);
    return false;
}

bool frmPickList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Down moves from the search field into the list, and returning true keeps the field from
        // handling the key as well. With an empty list the focus stays where it is.
        if (key == Qt::Key_Down && lvwList->topLevelItemCount() > 0) {
            lvwList->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmPickList::txtSearch_TextChanged(const QString &)
{
    reload();
}

void frmPickList::lvwList_ItemActivated(QTreeWidgetItem *item)
{
    // OK passes null when the list is empty; the window then stays open with nothing chosen.
    if (!item)
        return;
    // The texts are copied before accept(), so the caller can read the pick without depending on
    // the list items.
    m_chosen.clear();
    for (int col = 0; col < item->columnCount(); ++col)
        m_chosen.append(item->text(col));
    accept();
}

void frmPickList::cmdOK_Click()
{
    lvwList_ItemActivated(lvwList->currentItem());
}

} // namespace components
