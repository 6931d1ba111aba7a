#pragma once

#include "OrderLine.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>

namespace controls {
class FlexGrid;
}

namespace orders {

class CatalogueList;

// The chart's order basket over its grid mshflexOrders: one OrderLine per row below the heading, in
// the order they were added. It always keeps one row; an empty DEPT in row 1 marks it empty, and then
// that row is blank. Beside it the profile grid holds the members of every laboratory profile in the
// basket. The picks of the chart and of the department pickers add, find and remove lines here only.
class OrderBasket : public QObject
{
    Q_OBJECT

public:
    OrderBasket(controls::FlexGrid &orders, controls::FlexGrid &profiles, QObject *parent = nullptr);

    // The names a line's LIST may hold, each naming the list it puts its item back into.
    static const QStringList &sourceListNames();
    // The list that `name` stands for, from now on; a name outside sourceListNames() is ignored.
    void setSourceList(const QString &name, CatalogueList *list);
    CatalogueList *sourceList(const QString &name) const;

    // Empties both grids and lays them out again; reloads the configuration, whose IsShowAmount shows
    // or hides AMOUNT. The shown columns take their shares of the grid's own width, then and whenever
    // that width changes.
    void setUp();

    bool isEmpty() const;
    // The lines, row 1 on; none while the basket is empty.
    QList<OrderLine> lines() const;
    // Writes the line into row 1 while the basket is empty, else into a new last row; gives its row.
    int AppendOrderLine(const OrderLine &line);

    // True when a line holds the exam: the same department and code, each trimmed.
    bool FindExamInBasket(const QString &department, const QString &code) const;
    // Takes out the first line of the exam; the only line is blanked instead. The list item is left as
    // the user's click left it.
    void RemoveExamFromBasket(const QString &department, const QString &code);
    // The first line whose STRING is exactly the item text; 0 when none.
    int findItemText(const QString &itemText) const;
    // Takes out that line (the only line is blanked instead).
    void removeItemText(const QString &itemText);

    // Takes out line `row` (the double-click and "&Delete"): its list item goes back unticked, found by
    // its text, and the members of a profile of its code leave the profile grid. Row 0 (no line chosen)
    // stands for the first line.
    void removeLine(int row);

    controls::FlexGrid &grid() const { return m_orders; }
    controls::FlexGrid &profiles() const { return m_profiles; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void takeOut(int row);
    void shareGridWidth();

    controls::FlexGrid &m_orders;
    controls::FlexGrid &m_profiles;
    QHash<QString, QPointer<CatalogueList>> m_lists;
    bool m_showsAmount = false;
};

} // namespace orders
