#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QPersistentModelIndex>
#include <QTableView>
#include <functional>
#include <memory>
#include <optional>

class QLineEdit;

namespace db {
class ResultSet;
}

namespace controls {

class FlexGridModel;
class RowSource;

struct GridCell
{
    int row = 0;
    int col = 0;
};

// One key pressed in the floating editor, as the handler of the editor's column sees it.
struct EditorKey
{
    int row = 0;
    int col = 0;
    int key = 0; // Qt::Key
    Qt::KeyboardModifiers modifiers;
    QString text; // what the key types; empty for Enter, Esc, arrows and the like
};

enum class EditorAction {
    Pass,   // the key goes on to the line edit: a character is typed, Enter and Esc reach the window
    Take,   // the key goes no further; the editor keeps its text
    Commit, // the key goes no further; the editor's text goes into its cell
    Close,  // the key goes no further; the editor is hidden and its text dropped
};

struct EditorReply
{
    EditorAction action = EditorAction::Pass;
    // Where the current cell goes after a key that was not passed on; the editor follows it unless the
    // action closed it.
    std::optional<GridCell> moveTo;
};

// A grid of text cells in place of the flex grid: row 0 is the fixed heading row, data rows are 1 to
// Rows() - 1, columns 0 to Cols() - 1. Column widths are in twips (1/1440 inch), as screens give them;
// a width of 0 hides the column. Indices outside the grid are ignored on writes and read as empty.
//
// The floating editor (editor()) is a line edit laid over the current cell. It opens whenever the
// current cell enters a column that has an editor handler (the enterCell slot may close it again) and
// by openEditor(); it closes, dropping what was typed, when the current cell leaves. Every key pressed
// in it goes to the handler of its column first; without a handler Enter commits and Esc closes.
class FlexGrid : public QTableView
{
    Q_OBJECT

public:
    using EditorHandler = std::function<EditorReply(const EditorKey &)>;
    enum class Headings { FromColumns, Keep };

    explicit FlexGrid(QWidget *parent = nullptr);

    int Rows() const;
    void setRows(int rows);
    int Cols() const;
    void setCols(int cols);

    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);

    // The grid's own width, in twips as its column widths are.
    int Width() const;
    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    // Widens a shown column so that its heading and every cell's text show whole; never narrows it.
    void widenColToContents(int col);
    Qt::Alignment ColAlignment(int col) const;
    void setColAlignment(int col, Qt::Alignment alignment);
    // A check column: its cells keep the mark font's letters, "q" for an empty box and "\u00fe" for a
    // ticked one, and show them as boxes drawn in the grid's text colour.
    void setColMarkBoxes(int col, bool on);
    bool colShowsMarkBoxes(int col) const { return m_markBoxCols.contains(col); }

    // Fields split by "|" give the headings and set Cols; a leading "<", "^" or ">" aligns the column
    // left, centred or right; each column takes the width of its heading.
    QString FormatString() const { return m_formatString; }
    void setFormatString(const QString &format);

    // The first data row shown below the heading; setting a row outside the data rows is ignored.
    int TopRow() const;
    void setTopRow(int row);
    // True when some of the row shows in the grid.
    bool RowIsVisible(int row) const;

    // The current cell; setting it moves the current cell and makes it the selection. Row() is 0 while
    // the grid has no data rows. While leaveCell is emitted, Row() and Col() still give the cell left.
    int Row() const;
    void setRow(int row);
    int Col() const;
    void setCol(int col);
    // The other end of the selected rows: the rows from Row() to RowSel(), either way round.
    int RowSel() const;
    void setRowSel(int row);

    // Columns 0 to FixedCols() - 1 stay in view while the others scroll: a view of the same cells laid
    // over the grid's left edge. None by default.
    int FixedCols() const { return m_fixedCols; }
    void setFixedCols(int cols);
    // The view that shows the fixed columns; nullptr while there are none.
    QTableView *fixedColumnsView() const { return m_fixedCols > 0 ? m_frozen : nullptr; }

    QColor CellBackColor(int row, int col) const;
    void setCellBackColor(int row, int col, const QColor &color);
    // The same for every cell from (row1, col1) to (row2, col2), repainted at once.
    void setCellBackColor(int row1, int col1, int row2, int col2, const QColor &color);
    QColor CellForeColor(int row, int col) const;
    void setCellForeColor(int row, int col, const QColor &color);
    bool CellFontBold(int row, int col) const;
    void setCellFontBold(int row, int col, bool bold);

    // Empties every cell, headings included, and drops the cell colours; Rows and Cols stay.
    void Clear();
    // Adds a row whose cells from column 0 take the tab-separated fields of `item`; inserted before
    // `index` (1 to Rows()), or at the end when index is -1.
    void AddItem(const QString &item, int index = -1);
    void RemoveItem(int row);

    // Takes all rows and columns of `rows`: its columns go from `firstCol` on, in their order, Cols
    // becomes firstCol plus their number, one data row per record. Widths of existing columns stay.
    void fill(db::ResultSet &rows, int firstCol = 0, Headings headings = Headings::FromColumns);
    // Puts `rows` in place of the data rows, each row's texts from column `firstCol` on; Cols and the
    // headings stay, and so does the current cell where its row stays. Rows that stay as they were are
    // not painted again.
    void setDataRows(const QList<QStringList> &rows, int firstCol = 0);
    // Takes its data rows from `source` a page at a time, as they are shown or read; Rows() counts
    // them all at once. Headings and Cols stay. See FlexGridModel::setSource for `onPage`.
    void fill(std::unique_ptr<RowSource> source, int firstCol = 0,
              std::function<void(int firstRow, int lastRow)> onPage = {});
    // The number of data rows of a grid filled from a source, once the source has counted them. Rows
    // added below those shown only lengthen the scroll bar: nothing shown is painted again.
    void setPagedRows(int rows);

    // Rows of one height, each cell's text laid out once and then drawn clipped at the cell's edge (as
    // the flex grid draws it, without an ellipsis and without a focus rectangle), for a long list that
    // is painted again and again. Off by default.
    void setUniformRows(bool uniform);
    bool uniformRows() const { return m_uniformRows; }

    void doItemsLayout() override;

    QLineEdit *editor() const { return m_editor; }
    void setEditorHandler(int col, EditorHandler handler);
    bool isEditorOpen() const;
    // Opens the editor over the current cell (or moves the current cell first) with the cell's text
    // selected; false on the heading row, outside the grid or on a hidden column.
    bool openEditor();
    bool openEditor(int row, int col);
    void closeEditor();

Q_SIGNALS:
    void enterCell();
    void leaveCell();

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles = {}) override;
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int twipsToPixels(int twips) const;
    int pixelsToTwips(int pixels) const;
    void applyColWidth(int col);
    void setCurrentCell(int row, int col);
    void placeEditor();
    void keyInEditor(QKeyEvent *event, bool &taken);
    void onClicked(const QModelIndex &index);
    void onSectionResized(int col, int oldSize, int newSize);
    void layoutNow() const;
    void placeFixedColumns();
    // Rows inserted or removed lay the grid out again; that layout repaints only the rows from the
    // first one that moved, and the rows whose cells changed meanwhile, not the whole grid.
    void rowsMovedFrom(int row);
    void repaintRows(int first, int last);

    FlexGridModel *m_model;
    QLineEdit *m_editor;
    QPersistentModelIndex m_editorIndex;
    QHash<int, EditorHandler> m_handlers;
    QList<int> m_colTwips; // as set; -1 where the column keeps the header's size
    QString m_formatString;
    std::optional<GridCell> m_leaving;
    bool m_settingWidth = false;
    bool m_editorStaysClosed = false;
    bool m_uniformRows = false;
    QList<int> m_markBoxCols;
    QAbstractItemDelegate *m_plainDelegate = nullptr; // the view's own, while the rows are uniform
    bool m_showGrid = true;
    bool m_rowsAddedOutOfView = false; // the next layout only lengthens the scroll bar
    int m_movedFrom = -1;               // the first data row that moved since the last layout; -1 none
    QList<std::pair<int, int>> m_changedRows; // data rows changed while a layout was pending
    bool m_layOutAll = false;           // something else asked for the layout: it repaints everything
    QTableView *m_frozen = nullptr;
    int m_fixedCols = 0;
};

} // namespace controls
