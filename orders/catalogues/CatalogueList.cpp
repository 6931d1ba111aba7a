/*
 * Shows exam texts as a sorted list with tick boxes, where a click anywhere on an item toggles its
 * box. The press notes the row and the change counter m_ticks, and the release toggles only if
 * both still hold. A changed item then passes through onItemChanged, which raises the counter,
 * makes its row current and emits Click.
 */
#include "CatalogueList.h"

#include "LabProfiles.h"

#include <QFont>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <utility>

namespace orders {

namespace {

// Sorted without regard to case, as the hospital's lists always were; two texts that differ only in
// case keep a fixed order between them.
class CatalogueListItem : public QListWidgetItem
{
public:
    using QListWidgetItem::QListWidgetItem;

    bool operator<(const QListWidgetItem &other) const override
    {
        const int folded = QString::compare(text(), other.text(), Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : QString::compare(text(), other.text(), Qt::CaseSensitive) < 0;
    }
    // The base class's clone would give a plain item, which sorts by the ordinary rule.
    QListWidgetItem *clone() const override { return new CatalogueListItem(*this); }
};

} // namespace

CatalogueList::CatalogueList(QWidget *parent) : QListWidget(parent)
{
    // The item columns line up only in a fixed-pitch font.
    QFont fixedPitch(QStringLiteral("Courier New"));
    fixedPitch.setPointSizeF(9.75);
    fixedPitch.setStyleHint(QFont::TypeWriter);
    fixedPitch.setFixedPitch(true);
    setFont(fixedPitch);
    setSortingEnabled(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemChanged, this, &CatalogueList::onItemChanged);
}

void CatalogueList::addItemText(const QString &text)
{
    // Keeps the list's signals back while it is filled, so an added item cannot pass for a tick.
    const QSignalBlocker quiet(this);
    auto *item = new CatalogueListItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    // An item shows a box only once it has a check state.
    item->setCheckState(Qt::Unchecked);
    addItem(item);
}

QStringList CatalogueList::itemTexts() const
{
    QStringList texts;
    for (int row = 0; row < count(); ++row)
        texts.append(item(row)->text());
    return texts;
}

bool CatalogueList::isTicked(int row) const
{
    // A row outside the list gives no item and counts as unticked.
    const QListWidgetItem *it = item(row);
    return it && it->checkState() == Qt::Checked;
}

QList<int> CatalogueList::tickedRows() const
{
    QList<int> rows;
    for (int row = 0; row < count(); ++row)
        if (isTicked(row))
            rows.append(row);
    return rows;
}

void CatalogueList::putBack(const QString &text)
{
    core::PutBackPickListEntry(*this, text);
}

void CatalogueList::untick(int row)
{
    if (const QListWidgetItem *it = item(row))
        putBack(it->text());
}

void CatalogueList::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex at = indexAt(event->position().toPoint());
    // With -1, the release does nothing beyond the base class's handling.
    m_pressedRow = event->button() == Qt::LeftButton && at.isValid() ? at.row() : -1;
    // Taken before the base class sees the press, so that a change made there counts as well.
    m_ticksAtPress = m_ticks;
    QListWidget::mousePressEvent(event);
}

void CatalogueList::mouseReleaseEvent(QMouseEvent *event)
{
    // Clears the press at once, so that no later release can use it again.
    const int pressed = std::exchange(m_pressedRow, -1);
    const QModelIndex at = indexAt(event->position().toPoint());
    // Qt itself toggles the box when the click falls right on it. That raises m_ticks, and the
    // check below then leaves out the second toggle, which would undo the first.
    QListWidget::mouseReleaseEvent(event);
    // The click's own handling may have changed the list: only the item still under the press counts.
    if (pressed < 0 || !at.isValid() || at.row() != pressed || m_ticks != m_ticksAtPress || !isEnabled())
        return;
    QListWidgetItem *it = item(pressed);
    if (it && (it->flags() & Qt::ItemIsUserCheckable) && (it->flags() & Qt::ItemIsEnabled))
        it->setCheckState(it->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void CatalogueList::onItemChanged(QListWidgetItem *changed)
{
    ++m_ticks;
    const int at = row(changed);
    // Set before Click goes out, so a receiver that asks for the current row finds the changed
    // item.
    setCurrentRow(at);
    Q_EMIT Click(at);
}

} // namespace orders
