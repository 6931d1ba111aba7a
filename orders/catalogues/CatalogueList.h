#pragma once

#include <QListWidget>

namespace orders {

// A catalogue list: items with a tick box, in the fixed-pitch font, kept sorted by their text without
// regard to case. A tick is an item's chosen state. Click() tells each tick or untick the user makes;
// what the program does to the list (filling it, putting an item back unticked) tells nothing, so it
// never starts a second pick.
class CatalogueList : public QListWidget
{
    Q_OBJECT

public:
    explicit CatalogueList(QWidget *parent = nullptr);

    // Adds an unticked item at its sorted place.
    void addItemText(const QString &text);
    QStringList itemTexts() const;
    bool isTicked(int row) const;
    QList<int> tickedRows() const;
    // Puts the item of this text back unticked at its place (removed and added again); other ticks and
    // places stay as they are.
    void putBack(const QString &text);
    // The same for the item at `row`.
    void untick(int row);

Q_SIGNALS:
    void Click(int row);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void onItemChanged(QListWidgetItem *item);

    // The row under the last press, and how many ticks the user had made by then: a click on an item's
    // text, not its box, ticks it as well, unless the box already took the click.
    int m_pressedRow = -1;
    int m_ticks = 0;
    int m_ticksAtPress = 0;
};

} // namespace orders
