#pragma once

#include "FlexGrid.h"

#include <QDateTime>
#include <QPushButton>
#include <QTest>

// Driving the scheduling screens by their controls' names, on the day the fixtures use.
namespace screen_driving {

inline const QDate Day(2026, 12, 28);

inline QDateTime at(int hour, int minute = 0, int days = 0) { return QDateTime(Day.addDays(days), QTime(hour, minute)); }

template<class W>
W *child(QWidget &form, const QString &name)
{
    W *w = form.findChild<W *>(name);
    if (!w)
        qFatal("No control %s", qPrintable(name));
    return w;
}

inline void click(QWidget &form, const char *name) { child<QPushButton>(form, QString::fromLatin1(name))->click(); }

inline QPoint cellPoint(controls::FlexGrid &grid, int row) { return grid.visualRect(grid.model()->index(row - 1, 1)).center(); }

// A click on the row, which becomes the current one first (the heading row is the grid's header).
inline void clickRow(controls::FlexGrid &grid, int row)
{
    grid.setRow(row);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellPoint(grid, row));
}

} // namespace screen_driving
