/*
 * Each test slot builds its own FlexGrid, changes it through the grid's calls, keys, mouse or a
 * fill, and reads back cells, columns, selection or painted pixels. Row 0 of the grid is the
 * heading row, so grid row n is row n - 1 in the model, and the slots shift by one whenever they
 * ask for a model index. A database is opened before each slot and closed after it, for the fills
 * that take a query result. The paint tests fill and show the grid first and install a paint
 * counter afterwards, so that only the later change is measured.
 */
#include "Connection.h"
#include "FlexGrid.h"
#include "FlexGridModel.h"
#include "KeyFilter.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPaintEvent>
#include <QScrollBar>
#include <QSet>

using controls::EditorAction;
using controls::EditorKey;
using controls::EditorReply;
using controls::FlexGrid;
using controls::GridCell;

namespace {

QStringList rowTexts(const FlexGrid &grid, int row)
{
    QStringList texts;
    for (int col = 0; col < grid.Cols(); ++col)
        texts.append(grid.TextMatrix(row, col));
    return texts;
}

// Sends one click per character, with the key code and the text set separately. Qt's codes for
// letters are those of the capitals, so 'a' goes out as Key_A with the text "a" and no Shift.
void typeInto(QWidget *field, const QString &text)
{
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

// `total` rows of one column, "r1" on, of which the grid is told `known` at first.
class CountedRows : public controls::RowSource
{
public:
    CountedRows(int known, int total) : m_known(known), m_total(total) {}
    int rowCount() override { return m_known; }
    QList<QStringList> rows(int first, int count) override
    {
        QList<QStringList> texts;
        // The bound is the total and not the known count, so rows beyond those first announced can
        // be read: with 100 known of 300, rows(290, 50) gives the ten rows r291 to r300.
        for (int row = first; row < first + count && row < m_total; ++row)
            texts.append({QStringLiteral("r%1").arg(row + 1)});
        return texts;
    }

private:
    int m_known;
    int m_total;
};

// The rows of a list, as given.
class ListedRows : public controls::RowSource
{
public:
    explicit ListedRows(QList<QStringList> rows) : m_rows(std::move(rows)) {}
    int rowCount() override { return int(m_rows.size()); }
    // mid() cuts a count that runs past the end and gives an empty list for a start beyond it, so
    // a page may ask for more rows than remain.
    QList<QStringList> rows(int first, int count) override { return m_rows.mid(first, count); }

private:
    QList<QStringList> m_rows;
};

// "r1", "r2", ... in one column.
QList<QStringList> numberedRows(int count)
{
    QList<QStringList> rows;
    for (int row = 1; row <= count; ++row)
        rows.append({QStringLiteral("r%1").arg(row)});
    return rows;
}

// Watches the widget it is installed on and adds up the regions of its paint events. Both members
// start empty and are not reset, so each measurement takes a new counter.
struct PaintCounter : QObject
{
    int paints = 0;
    QRegion painted;
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The cast below is valid only for paint events, hence the test of the type first.
        if (event->type() == QEvent::Paint) {
            ++paints;
            painted += static_cast<QPaintEvent *>(event)->region();
        }
        // Returning false passes the event on, so the watched widget still paints itself.
        return false;
    }
};

// A grid of uniform rows in one column, filled from `source`, shown at 200x300 and painted: the paints
// counted after it are those of what the test does.
bool shownFilled(FlexGrid &grid, std::unique_ptr<controls::RowSource> source)
{
    // Uniform rows, the column and the content are all set before show(), so that the first paint
    // already shows the filled grid.
    grid.setUniformRows(true);
    grid.setCols(1);
    grid.fill(std::move(source));
    grid.resize(200, 300);
    grid.show();
    if (!QTest::qWaitForWindowExposed(&grid))
        return false;
    // Paints still waiting in the event queue are delivered here; otherwise a counter installed by
    // the caller would take them for its own.
    QCoreApplication::processEvents();
    return true;
}

} // namespace

class tst_FlexGrid : public QObject
{
    Q_OBJECT

    TestDatabase m_db;

private Q_SLOTS:
    // Runs before every slot and every data row. The process state is reset before the database
    // opens, and a failed open keeps the test itself from running.
    void init() { core::resetProcessState(); QVERIFY(m_db.open()); }
    void cleanup() { m_db.close(); }

    // Cell texts name their place, "21" being row 2, column 1, so a text that moved during a
    // resize would show.
    void rowsAndColsKeepTextWhenGrowingAndShrinking()
    {
        FlexGrid grid;
        grid.setRows(3);
        grid.setCols(3);
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                grid.setTextMatrix(row, col, QStringLiteral("%1%2").arg(row).arg(col));

        // Growing appends at the bottom and on the right: row 0 keeps its three texts and gains an
        // empty fourth, and row 4 is empty throughout.
        grid.setRows(5);
        grid.setCols(4);
        QCOMPARE(rowTexts(grid, 0), QStringList({"00", "01", "02", ""}));
        QCOMPARE(rowTexts(grid, 2), QStringList({"20", "21", "22", ""}));
        QCOMPARE(rowTexts(grid, 4), QStringList({"", "", "", ""}));
        // The model's horizontal header reads its text from the grid's row 0.
        QCOMPARE(grid.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("01"));

        // Shrinking drops the cells outside the new shape; reading one of them, such as (2, 0),
        // gives an empty string instead of failing.
        grid.setRows(2);
        grid.setCols(2);
        QCOMPARE(grid.Rows(), 2);
        QCOMPARE(grid.Cols(), 2);
        QCOMPARE(rowTexts(grid, 1), QStringList({"10", "11"}));
        QCOMPARE(grid.TextMatrix(2, 0), QString());

        grid.setRows(0);
        QCOMPARE(grid.Rows(), 1); // the heading row always stays
        QCOMPARE(grid.TextMatrix(0, 1), QStringLiteral("01"));
    }

    void columnWidthsAreTwipsAndZeroHides_data()
    {
        QTest::addColumn<int>("twips");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<int>("pixels");
        // The tests run at 96 dots per inch: 15 twips a pixel.
        QTest::newRow("zero hides") << 0 << true << 0;
        // One twip is 1/15 pixel and rounds to none, so the column hides, yet the width reads back
        // as 1 and not as 0.
        QTest::newRow("one twip hides but reads back") << 1 << true << 0;
        QTest::newRow("960 twips") << 960 << false << 64;
        // 1000 / 15 is 66.7, which rounds to 67 pixels, while ColWidth still returns 1000.
        QTest::newRow("odd width rounds the pixels, not the twips") << 1000 << false << 67;
    }
    void columnWidthsAreTwipsAndZeroHides()
    {
        QFETCH(int, twips);
        QFETCH(bool, hidden);
        QFETCH(int, pixels);
        FlexGrid grid;
        grid.setCols(3);
        // A visible width comes first, so that hiding is a real change of state and not the
        // column's starting point.
        grid.setColWidth(1, 500);
        grid.setColWidth(1, twips);
        QCOMPARE(grid.ColWidth(1), twips);
        QCOMPARE(grid.isColumnHidden(1), hidden);
        // For the hidden rows the pixel value in the table is not compared.
        if (!hidden)
            QCOMPARE(grid.columnWidth(1), pixels);

        // A later width must bring a hidden column back: 1500 / 15 gives 100 pixels.
        grid.setColWidth(1, 1500);
        QVERIFY(!grid.isColumnHidden(1));
        QCOMPARE(grid.columnWidth(1), 100);
    }

    void formatStringSetsHeadingsColumnsAlignmentAndWidths()
    {
        FlexGrid grid;
        grid.setCols(9);
        // Bars separate the columns, and a leading <, ^ or > sets left, centre or right and is
        // left out of the heading. The bar at the end opens a fifth, empty column, so the nine
        // columns set before become five.
        grid.setFormatString(QStringLiteral("  |<Hospital #|^Mid|>Amount|"));
        QCOMPARE(grid.Cols(), 5);
        QCOMPARE(rowTexts(grid, 0), QStringList({"  ", "Hospital #", "Mid", "Amount", ""}));
        // The mask leaves only the horizontal part, as an alignment may carry vertical flags too.
        QCOMPARE(grid.ColAlignment(1) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        QCOMPARE(grid.ColAlignment(2) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(grid.ColAlignment(3) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        QVERIFY2(grid.ColWidth(1) > grid.ColWidth(2), "a longer heading gives a wider column");
        // An empty heading still leaves its column visible.
        QVERIFY(!grid.isColumnHidden(4));
    }

    void addItemSplitsTabsAndRemoveItemKeepsTheHeading()
    {
        FlexGrid grid;
        grid.setCols(3);
        grid.setRows(1);
        // The fourth part has no column to go to in a grid of three and is dropped.
        grid.AddItem(QStringLiteral("a\tb\tc\textra"));
        grid.AddItem(QString());
        // With an index the item is inserted there and pushes the earlier rows down; without one
        // it goes to the end. "first" therefore stands above "a", although it was added last.
        grid.AddItem(QStringLiteral("first\t1"), 1);
        QCOMPARE(grid.Rows(), 4);
        QCOMPARE(rowTexts(grid, 1), QStringList({"first", "1", ""}));
        QCOMPARE(rowTexts(grid, 2), QStringList({"a", "b", "c"}));
        QCOMPARE(rowTexts(grid, 3), QStringList({"", "", ""}));

        // The two calls on row 0 must leave the heading row and the count as they were together.
        // RemoveItem(1) then takes "first" away, so 4 rows become 3 and "a" moves up to row 1.
        grid.AddItem(QStringLiteral("nowhere"), 0);
        grid.RemoveItem(0);
        grid.RemoveItem(1);
        QCOMPARE(grid.Rows(), 3);
        QCOMPARE(grid.TextMatrix(1, 0), QStringLiteral("a"));
    }

    void clearEmptiesTextAndColoursButKeepsTheShape()
    {
        FlexGrid grid;
        grid.setRows(3);
        grid.setCols(2);
        grid.setTextMatrix(0, 1, QStringLiteral("Name"));
        grid.setTextMatrix(2, 1, QStringLiteral("x"));
        grid.setCellBackColor(2, 1, QColor(197, 226, 254));
        grid.setCellForeColor(2, 1, Qt::red);
        grid.setCellBackColor(9, 9, Qt::blue); // outside: ignored
        QCOMPARE(grid.CellBackColor(2, 1), QColor(197, 226, 254));
        // Grid row 2 is model row 1; the view gets the text colour through this role.
        QCOMPARE(grid.model()->data(grid.model()->index(1, 1), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));

        // The heading's text goes too, while the counts stay. A cell without a colour of its own
        // reports an invalid QColor.
        grid.Clear();
        QCOMPARE(grid.Rows(), 3);
        QCOMPARE(grid.Cols(), 2);
        QCOMPARE(grid.TextMatrix(0, 1), QString());
        QCOMPARE(grid.TextMatrix(2, 1), QString());
        QVERIFY(!grid.CellBackColor(2, 1).isValid());
        QVERIFY(!grid.CellForeColor(2, 1).isValid());
    }

    void topRowScrollsAndRowsOutsideAreIgnored()
    {
        FlexGrid grid;
        // 51 rows are the heading and the data rows 1 to 50, more than fit into 200 pixels, so
        // there is something to scroll.
        grid.setRows(51);
        grid.resize(300, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QCOMPARE(grid.TopRow(), 1);

        grid.setTopRow(10);
        QCOMPARE(grid.TopRow(), 10);
        QVERIFY(grid.RowIsVisible(10));
        QVERIFY(!grid.RowIsVisible(9));
        // 0 is the heading, 51 is one past the last row and -3 is below any; each must leave the
        // scroll position alone.
        for (int outside : {0, 51, -3})
            grid.setTopRow(outside);
        QCOMPARE(grid.TopRow(), 10);
    }

    void selectedRowsRunFromRowToRowSel()
    {
        FlexGrid grid;
        grid.setRows(6);
        grid.setRow(2);
        grid.setCol(1);
        grid.setRowSel(4);
        QCOMPARE(grid.Row(), 2);
        QCOMPARE(grid.RowSel(), 4);
        // The selection model counts without the heading, so its row 2 is grid row 3, which lies
        // between the two ends 2 and 4.
        QVERIFY(grid.selectionModel()->rowIntersectsSelection(2, QModelIndex()));

        // RowSel may lie above Row, so the range can run upwards.
        grid.setRowSel(1);
        QCOMPARE(grid.RowSel(), 1);
        // Setting the current row folds the range to that row and keeps the current column.
        grid.setRow(5);
        QCOMPARE(grid.RowSel(), 5);
        QCOMPARE(grid.Col(), 1);
    }

    void fillTakesTheResultsColumnsInOrderFromTheFirstColumn()
    {
        // Inserted with the later date first, so the order of the filled rows comes from the
        // query's ORDER BY. The NULL greeting must come out as empty text.
        QVERIFY(m_db.exec(QStringLiteral("INSERT INTO BUILD_FILE..tbHolidays (HolidayDate, HolidayName, HolidayGreeting) "
                                         "VALUES ('2024-12-25', 'Christmas Day', 'Merry Christmas!'), "
                                         "('2024-01-01', 'New Year''s Day', NULL)")));
        db::ResultSet rows = m_db.conn().query(QStringLiteral(
            "SELECT HolidayName AS \"Holiday\", HolidayGreeting AS \"Greeting\" FROM BUILD_FILE..tbHolidays ORDER BY HolidayDate"));

        FlexGrid grid;
        // Four columns at first; two result columns starting at column 1 leave three, so "Old"
        // disappears.
        grid.setFormatString(QStringLiteral(" |<Name|<Greeting|<Old"));
        grid.setColWidth(0, 1);
        grid.setColWidth(1, 3000);
        // Column 0 lies before the first filled column and keeps its heading, while the others
        // take the names of the result's columns. Widths set earlier survive the fill, and the
        // current row becomes the first data row.
        grid.fill(rows, 1);

        QCOMPARE(grid.Cols(), 3);
        QCOMPARE(grid.Rows(), 3);
        QCOMPARE(rowTexts(grid, 0), QStringList({" ", "Holiday", "Greeting"}));
        QCOMPARE(rowTexts(grid, 1), QStringList({"", "New Year's Day", ""}));
        QCOMPARE(rowTexts(grid, 2), QStringList({"", "Christmas Day", "Merry Christmas!"}));
        QCOMPARE(grid.ColWidth(1), 3000);
        QVERIFY(grid.isColumnHidden(0));
        QCOMPARE(grid.Row(), 1);
    }

    void fillCanKeepTheHeadingsAndLeavesNoRowsForAnEmptyResult()
    {
        db::ResultSet rows = m_db.conn().query(QStringLiteral("SELECT HolidayName FROM BUILD_FILE..tbHolidays"));
        FlexGrid grid;
        grid.setFormatString(QStringLiteral("<Holiday|Second"));
        grid.setRows(4);
        // The table holds no rows in this test, so the three data rows set before go and only the
        // heading is left, with Row() at 0. Keep leaves "Holiday" standing where the result's
        // column is called HolidayName; the grid still shrinks to one column.
        grid.fill(rows, 0, FlexGrid::Headings::Keep);
        QCOMPARE(grid.Cols(), 1);
        QCOMPARE(grid.Rows(), 1);
        QCOMPARE(grid.TextMatrix(0, 0), QStringLiteral("Holiday"));
        QCOMPARE(grid.Row(), 0);
    }

    void editorHandsEachKeyToTheHandlerOfItsColumn()
    {
        FlexGrid grid;
        grid.setRows(3);
        grid.setCols(4);
        grid.resize(400, 200);
        QList<QPair<int, int>> calls; // (column, key) as each handler saw them
        // Column 1: Enter commits and goes to column 2 of the row; Esc closes.
        grid.setEditorHandler(1, [&](const EditorKey &k) -> EditorReply {
            calls.append({k.col, k.key});
            if (k.key == Qt::Key_Return)
                return {EditorAction::Commit, GridCell{k.row, 2}};
            if (k.key == Qt::Key_Escape)
                return {EditorAction::Close, std::nullopt};
            // An empty reply lets the key go on into the editor.
            return {};
        });
        // Column 2 takes digits only; Enter commits and goes to column 1 of the next row.
        grid.setEditorHandler(2, [&](const EditorKey &k) -> EditorReply {
            calls.append({k.col, k.key});
            // Return is tested before the digits because its key event carries a text of its own,
            // which is no digit and would be taken.
            if (k.key == Qt::Key_Return)
                return {EditorAction::Commit, GridCell{k.row + 1, 1}};
            // Take keeps the key out of the editor. front() needs at least one character, so keys
            // without text are sorted out first.
            if (!k.text.isEmpty() && !k.text.front().isDigit())
                return {EditorAction::Take, std::nullopt};
            return {};
        });
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QLineEdit *editor = grid.editor();

        // Making a cell of a handled column current opens the editor; no separate call is needed.
        grid.setCol(1);
        grid.setRow(1);
        QVERIFY(grid.isEditorOpen());
        // The editor lies exactly over its cell, grid row 1 being model row 0.
        QCOMPARE(editor->geometry(), grid.visualRect(grid.model()->index(0, 1)));
        typeInto(editor, QStringLiteral("ab"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(grid.TextMatrix(1, 1), QStringLiteral("ab"));
        // Commit wrote the text and then moved to the cell named in the reply, where the editor is
        // open again with that cell's own, empty text.
        QCOMPARE(grid.Col(), 2);
        QVERIFY(grid.isEditorOpen());
        QCOMPARE(editor->text(), QString());

        typeInto(editor, QStringLiteral("1x2"));
        // The handler saw the x but took it, so just the digits arrived.
        QCOMPARE(editor->text(), QStringLiteral("12"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(grid.TextMatrix(1, 2), QStringLiteral("12"));
        QCOMPARE(grid.Row(), 2);
        QCOMPARE(grid.Col(), 1);

        typeInto(editor, QStringLiteral("dropped"));
        // Close ends the editing without writing, so cell (2, 1) stays empty.
        QTest::keyClick(editor, Qt::Key_Escape);
        QVERIFY(!grid.isEditorOpen());
        QCOMPARE(grid.TextMatrix(2, 1), QString());

        // Keys that were taken, such as X, are listed too, as are Return and Escape: the handler
        // is asked before anything happens to the key. Each key goes to the handler of the column
        // current at that moment.
        const QList<QPair<int, int>> expected{{1, Qt::Key_A}, {1, Qt::Key_B}, {1, Qt::Key_Return}, {2, Qt::Key_1},
                                              {2, Qt::Key_X}, {2, Qt::Key_2}, {2, Qt::Key_Return}, {1, Qt::Key_D},
                                              {1, Qt::Key_R}, {1, Qt::Key_O}, {1, Qt::Key_P}, {1, Qt::Key_P},
                                              {1, Qt::Key_E}, {1, Qt::Key_D}, {1, Qt::Key_Escape}};
        QCOMPARE(calls, expected);
    }

    void editorFollowsTheCurrentCellAndDropsUncommittedText()
    {
        FlexGrid grid;
        grid.setRows(3);
        grid.setCols(3);
        grid.setTextMatrix(2, 1, QStringLiteral("old"));
        grid.resize(400, 200);
        grid.setEditorHandler(1, [](const EditorKey &) { return EditorReply{}; });
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.setCol(1);
        grid.setRow(1);
        QList<GridCell> left;
        // Connected after the grid has reached (1, 1), so the moves of the setup are not recorded.
        // The lambda reads Row() and Col() while the signal runs, when they must still name the
        // cell being left.
        connect(&grid, &FlexGrid::leaveCell, &grid, [&] { left.append({grid.Row(), grid.Col()}); });

        typeInto(grid.editor(), QStringLiteral("typed"));
        // Model row 1 is grid row 2. The click goes to the viewport, since the open editor covers
        // only the cell above it.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(1, 1)).center());
        QCOMPARE(grid.Row(), 2);
        QCOMPARE(grid.TextMatrix(1, 1), QString());
        QVERIFY(grid.isEditorOpen());
        QCOMPARE(grid.editor()->text(), QStringLiteral("old"));
        // The old text comes up selected, so typing replaces it; that is why "new" is later
        // committed and not "oldnew".
        QCOMPARE(grid.editor()->selectedText(), QStringLiteral("old"));
        QCOMPARE(grid.focusWidget(), grid.editor());

        // Enter without a handler of its own commits; a column without a handler gets no editor.
        grid.setEditorHandler(1, {});
        typeInto(grid.editor(), QStringLiteral("new"));
        QTest::keyClick(grid.editor(), Qt::Key_Return);
        QCOMPARE(grid.TextMatrix(2, 1), QStringLiteral("new"));
        grid.setCol(2);
        QVERIFY(!grid.isEditorOpen());
        QCOMPARE(grid.openEditor(0, 1), false);

        // The click and setCol(2) each leave a cell. Enter in between commits without moving, so
        // it adds no entry.
        QCOMPARE(left.size(), 2);
        QCOMPARE(left.at(0).row, 1);
        QCOMPARE(left.at(0).col, 1);
        QCOMPARE(left.at(1).row, 2);
        QCOMPARE(left.at(1).col, 1);
    }

    void keyFilterOfTheEditorShapesTheKeysBeforeTheHandlerSeesThem()
    {
        FlexGrid grid;
        QStringList seen;
        grid.setEditorHandler(1, [&](const EditorKey &k) {
            seen.append(k.text);
            return EditorReply{};
        });
        // The filter sits on the editor itself. It drops the apostrophe before the handler is
        // asked and turns the letters into capitals, so "o'k" is seen as "O" and "K".
        ui::KeyFilter::install(grid.editor(), ui::KeyOption::UpperCase | ui::KeyOption::NoApostrophe);
        QVERIFY(grid.openEditor(1, 1));
        typeInto(grid.editor(), QStringLiteral("o'k"));
        QCOMPARE(seen, QStringList({"O", "K"}));
        QCOMPARE(grid.editor()->text(), QStringLiteral("OK"));
    }

    // A cell's back colour fills it, a text wider than its cell stops at the cell's edge, and the
    // selected row takes the highlight.
    void uniformRowsDrawTheirColoursAndClipTheirTexts()
    {
        FlexGrid grid;
        QPalette palette = grid.palette();
        palette.setColor(QPalette::Highlight, QColor(0, 128, 0));
        grid.setPalette(palette);
        grid.setUniformRows(true);
        grid.setSelectionBehavior(QAbstractItemView::SelectRows);
        grid.setCols(2);
        grid.setRows(4);
        // 600 twips are 40 pixels, far too narrow for the 24 letters in row 1; the neighbour in
        // column 1 is left empty to show any overflow.
        grid.setColWidth(0, 600);
        grid.setColWidth(1, 1500);
        grid.setTextMatrix(1, 0, QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWW"));
        grid.setTextMatrix(2, 1, QStringLiteral("x"));
        grid.setCellBackColor(3, 1, QColor(255, 0, 0));
        grid.setRow(2);
        grid.resize(300, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        const QImage image = grid.viewport()->grab().toImage();
        const auto inside = [&grid](int row, int col) {
            return grid.visualRect(grid.model()->index(row - 1, col)).adjusted(0, 0, -1, -1); // less the grid's lines
        };
        // Collects the distinct colours of a rectangle; QRect's bottom and right belong to it,
        // hence <=. Widget coordinates serve as image pixels, which holds at a device pixel ratio
        // of 1.
        const auto colours = [&image](const QRect &r) {
            QSet<QRgb> seen;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    seen.insert(image.pixel(x, y));
            return seen;
        };

        // A single colour, the base, means that nothing of the long text reached this cell.
        QCOMPARE(colours(inside(1, 1)), QSet<QRgb>{grid.palette().color(QPalette::Base).rgb()});
        QVERIFY(colours(inside(1, 0)).size() > 1); // the text's own part is drawn
        QCOMPARE(colours(inside(3, 1)), QSet<QRgb>{qRgb(255, 0, 0)});
        QVERIFY(colours(inside(2, 0)).contains(qRgb(0, 128, 0)));
    }

    // Rows counted below those shown only lengthen the scroll bar; rows that come into view are shown.
    void countedRowsPaintOnlyWhereTheyShow_data()
    {
        QTest::addColumn<int>("known");
        QTest::addColumn<int>("total");
        QTest::addColumn<bool>("painted");
        // 100 known rows already fill the 300 pixels, so the other 200 come in below the view;
        // with 2 known of 4, rows 3 and 4 appear in it.
        QTest::newRow("below the screen") << 100 << 300 << false;
        QTest::newRow("on the screen") << 2 << 4 << true;
    }
    void countedRowsPaintOnlyWhereTheyShow()
    {
        QFETCH(int, known);
        QFETCH(int, total);
        QFETCH(bool, painted);
        FlexGrid grid;
        QVERIFY(shownFilled(grid, std::make_unique<CountedRows>(known, total)));
        PaintCounter counter;
        grid.viewport()->installEventFilter(&counter);

        grid.setPagedRows(total);
        // Repaints are delivered from the event loop, so it has to run before the counter is read.
        QTest::qWait(50);
        QCOMPARE(grid.Rows(), total + 1);
        QCOMPARE(counter.paints > 0, painted);
        // The last row lies beyond the known count, so its text has to be read from the source
        // after the fill.
        QCOMPARE(grid.TextMatrix(total, 0), QStringLiteral("r%1").arg(total));
        const int shown = grid.viewport()->height() / grid.rowHeight(0);
        // The scroll bar counts in rows: the maximum is the number of rows above the last full
        // view. If 14 rows fit, 300 rows give 286, while 4 rows would give -10 and are held at 0.
        QCOMPARE(grid.verticalScrollBar()->maximum(), qMax(0, total - shown));
    }

    // A list read again repaints the rows that changed and those that moved, not the grid: the same
    // rows paint nothing, the rows the paging reads later count as changed where they show.
    void aListReadAgainRepaintsOnlyTheRowsThatChanged_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("changedRow"); // its text changes; 0 none
        QTest::addColumn<int>("firstPainted"); // grid row; 0 nothing painted
        QTest::addColumn<bool>("toTheBottom");
        QTest::newRow("the same rows") << 300 << 0 << 0 << false;
        QTest::newRow("one row changed") << 300 << 3 << 3 << false;
        QTest::newRow("rows below the screen added") << 400 << 0 << 0 << false;
        // Five rows remain, so painting starts where row 6 was and runs down to the viewport's
        // edge.
        QTest::newRow("rows from the sixth on gone") << 5 << 0 << 6 << true;
    }
    void aListReadAgainRepaintsOnlyTheRowsThatChanged()
    {
        QFETCH(int, rows);
        QFETCH(int, changedRow);
        QFETCH(int, firstPainted);
        QFETCH(bool, toTheBottom);
        FlexGrid grid;
        // With five rows left the bar would otherwise vanish, and the wider viewport would cause
        // paints of its own.
        grid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        QVERIFY(shownFilled(grid, std::make_unique<ListedRows>(numberedRows(300))));
        PaintCounter counter;
        grid.viewport()->installEventFilter(&counter);

        QList<QStringList> again = numberedRows(rows);
        if (changedRow > 0)
            again[changedRow - 1] = {QStringLiteral("changed")};
        grid.fill(std::make_unique<ListedRows>(again));
        QTest::qWait(50);
        QCOMPARE(grid.Rows(), rows + 1);
        // Where no row changed, row 1 is checked instead and must still read "r1".
        QCOMPARE(grid.TextMatrix(qMax(1, changedRow), 0), changedRow ? QStringLiteral("changed") : QStringLiteral("r1"));
        QCOMPARE(counter.paints > 0, firstPainted > 0);
        if (firstPainted == 0)
            return;
        // Row 6 no longer exists in the last case, so the last remaining row, model row 4, is
        // measured and painting must begin one pixel below it. For changed row 3 it is model row
        // 2, and the painted area must match that row from top to bottom.
        const QRect row = grid.visualRect(grid.model()->index(qMin(firstPainted, rows) - 1, 0));
        const int top = firstPainted <= rows ? row.top() : row.bottom() + 1;
        QCOMPARE(counter.painted.boundingRect().top(), top);
        QCOMPARE(counter.painted.boundingRect().bottom(), toTheBottom ? grid.viewport()->height() - 1 : row.bottom());
    }
};

SURGIVANT_TEST_MAIN(tst_FlexGrid)
#include "tst_FlexGrid.moc"
