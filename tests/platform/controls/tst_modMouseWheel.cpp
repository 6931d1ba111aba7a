/*
 * Checks that a wheel notch moves a FlexGrid by one row, at three levels: the scroll step called
 * directly, the point-in-window test, and wheel events sent into a hooked window. The first two
 * are driven by data tables, one row per case. The last takes one window through hooking,
 * scrolling and unhooking, so each comparison there builds on the top row left by the step before
 * it. The heading counts as row 0, which makes 1 the first data row and the lowest top row
 * expected.
 */
#include "FlexGrid.h"
#include "TestMain.h"
#include "modMouseWheel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QWheelEvent>
#include <memory>

using controls::FlexGrid;

namespace {

// A shown grid of `rows` rows (heading included) whose viewport holds exactly `visibleRows` rows.
std::unique_ptr<FlexGrid> shownGrid(int rows, int visibleRows)
{
    auto grid = std::make_unique<FlexGrid>();
    // With the frame and the horizontal bar gone, only the header and the rows take up height, so
    // the sum passed to resize gives the exact number of visible rows.
    grid->setFrameShape(QFrame::NoFrame);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setRows(rows);
    grid->resize(300, grid->horizontalHeader()->sizeHint().height() + visibleRows * grid->verticalHeader()->defaultSectionSize());
    grid->show();
    return grid;
}

// sendEvent delivers the event before it returns, so the top row can be compared straight away.
// The turn is given as an angle only, with an empty pixel delta; 120 is one notch and a negative
// value turns towards the user.
void turnWheel(FlexGrid &grid, int delta)
{
    const QPointF local = grid.viewport()->rect().center();
    QWheelEvent event(local, grid.viewport()->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(grid.viewport(), &event);
}

} // namespace

class tst_modMouseWheel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each data row too, so no case inherits process-wide state from the previous one.
    void init() { core::resetProcessState(); }

    void scrollFlexGridMovesTheTopRowByOneVisibleRow_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("visibleRows");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("rotation");
        QTest::addColumn<int>("expectedTop");

        QTest::newRow("a grid without data rows is left alone") << 1 << 3 << 1 << -120 << 1;
        QTest::newRow("without data rows, away from the user") << 1 << 3 << 1 << 120 << 1;
        QTest::newRow("towards the user scrolls down one row") << 21 << 4 << 1 << -120 << 2;
        QTest::newRow("away from the user at the first data row stays") << 21 << 4 << 1 << 120 << 1;
        QTest::newRow("away from the user scrolls up one row") << 21 << 4 << 6 << 120 << 5;
        QTest::newRow("no rotation counts as towards the user") << 21 << 4 << 6 << 0 << 7;
        // 21 rows are 20 data rows; with 4 showing, rows 17 to 20 fill the view, so 17 is the last
        // possible top row.
        QTest::newRow("scrolled to the end stays") << 21 << 4 << 17 << -120 << 17;
        // With a single visible row the expected step is zero in both directions, even in the
        // middle of the grid.
        QTest::newRow("only the top row showing scrolls by nothing") << 21 << 1 << 5 << -120 << 5;
        QTest::newRow("at the last row towards the user stays") << 21 << 1 << 20 << -120 << 20;
        QTest::newRow("at the last row away from the user") << 21 << 1 << 20 << 120 << 20;
    }
    void scrollFlexGridMovesTheTopRowByOneVisibleRow()
    {
        QFETCH(int, rows);
        QFETCH(int, visibleRows);
        QFETCH(int, top);
        QFETCH(int, rotation);
        QFETCH(int, expectedTop);
        auto grid = shownGrid(rows, visibleRows);
        QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
        grid->setTopRow(top);
        // Confirms the starting row first: had the grid limited it, the comparison after the
        // scroll would prove nothing.
        QCOMPARE(grid->TopRow(), top);

        controls::ScrollFlexGrid(*grid, 0, rotation, 0, 0);
        QCOMPARE(grid->TopRow(), expectedTop);
    }

    void pointInWindowCountsTheEdges_data()
    {
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        QTest::addColumn<bool>("inside");
        // Offsets from the left and top edges; 300 and 200 are the right and bottom edges.
        QTest::newRow("top left corner") << 0 << 0 << true;
        // The far edges are inclusive: a 300 by 200 window has its last pixel at 299, 199, yet
        // 300, 200 still counts as inside and 301 does not.
        QTest::newRow("bottom right corner") << 300 << 200 << true;
        QTest::newRow("middle") << 150 << 100 << true;
        QTest::newRow("left of the left edge") << -1 << 100 << false;
        QTest::newRow("right of the right edge") << 301 << 100 << false;
        QTest::newRow("above the top edge") << 150 << -1 << false;
        QTest::newRow("below the bottom edge") << 150 << 201 << false;
    }
    void pointInWindowCountsTheEdges()
    {
        QFETCH(int, dx);
        QFETCH(int, dy);
        QFETCH(bool, inside);
        QWidget window;
        window.setGeometry(40, 30, 300, 200);
        const QPoint origin = window.mapToGlobal(QPoint(0, 0));
        QCOMPARE(controls::IsPointInWindow(&window, origin.x() + dx, origin.y() + dy), inside);
    }

    void hookedWindowScrollsOnlyTheGridUnderThePointerOneRowANotch()
    {
        QWidget window;
        auto *layout = new QHBoxLayout(&window);
        auto *left = new FlexGrid(&window);
        auto *right = new FlexGrid(&window);
        for (FlexGrid *grid : {left, right}) {
            grid->setRows(40);
            layout->addWidget(grid);
        }
        window.resize(600, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // Hooking twice must not scroll twice: the single notch below takes the right grid from 1
        // to 2, not to 3.
        controls::HookMouseWheel(&window);
        controls::HookMouseWheel(&window);
        turnWheel(*right, -120);
        QCOMPARE(right->TopRow(), 2);
        QCOMPARE(left->TopRow(), 1);
        turnWheel(*right, -60); // half notches of a fine wheel add up
        QCOMPARE(right->TopRow(), 2);
        turnWheel(*right, -60);
        QCOMPARE(right->TopRow(), 3);
        turnWheel(*right, 120);
        QCOMPARE(right->TopRow(), 2);

        // The window's wheel member scrolls whichever grid holds the point, its border included.
        const QPoint leftEdge = left->mapToGlobal(QPoint(0, 0));
        controls::MouseWheel(&window, 0, -120, leftEdge.x(), leftEdge.y());
        QCOMPARE(left->TopRow(), 2);
        QCOMPARE(right->TopRow(), 2);

        // Once unhooked, a notch falls back to Qt's own step, so with a setting of 3 lines the top
        // row goes from 2 to 5.
        controls::UnhookMouseWheel(&window);
        controls::UnhookMouseWheel(&window);
        turnWheel(*right, -120);
        QCOMPARE(right->TopRow(), 2 + QApplication::wheelScrollLines());
    }
};

SURGIVANT_TEST_MAIN(tst_modMouseWheel)
#include "tst_modMouseWheel.moc"
