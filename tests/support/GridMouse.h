#pragma once

#include "FlexGrid.h"

#include <QTest>

// A user's double-click on a data row of a grid (1 is the first): the press that makes the row current,
// then the double-click, on the row's first shown column after the hidden fixed one.
inline void doubleClickRow(controls::FlexGrid &grid, int row)
{
    const QPoint cell = grid.visualRect(grid.model()->index(row - 1, 1)).center();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell);
}
