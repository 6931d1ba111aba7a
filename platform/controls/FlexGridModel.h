#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QList>
#include <QStringList>
#include <functional>
#include <memory>

namespace controls {

// Rows a grid reads a page at a time, as they are shown or asked for, so that a long list neither
// waits for nor holds all of its rows.
class RowSource
{
public:
    virtual ~RowSource() = default;
    // The number of data rows known when the grid takes the source; a source that counts the rest later
    // gives the whole number to FlexGrid::setPagedRows().
    virtual int rowCount() = 0;
    // The texts of `count` data rows from `first` (0 is the first data row), in column order.
    virtual QList<QStringList> rows(int first, int count) = 0;
};

// The text cells behind a FlexGrid, in grid numbering: grid row 0 is the heading row (shown by the
// header), grid rows 1 to n are the model's rows 0 to n-1. Every grid row holds one cell per column.
class FlexGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit FlexGridModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    int gridRows() const;
    int gridCols() const { return m_cols; }
    bool contains(int row, int col) const { return row >= 0 && row < gridRows() && col >= 0 && col < m_cols; }

    // Growing adds empty rows or columns at the end; shrinking drops them from the end. At least the
    // heading row and one column remain.
    void setGridRows(int rows);
    void setGridCols(int cols);

    QString text(int row, int col) const;
    void setText(int row, int col, const QString &text);
    QColor backColor(int row, int col) const;
    QColor foreColor(int row, int col) const;
    void setBackColor(int row, int col, const QColor &color);
    void setForeColor(int row, int col, const QColor &color);
    bool fontBold(int row, int col) const;
    void setFontBold(int row, int col, bool bold);
    Qt::Alignment alignment(int col) const;
    void setAlignment(int col, Qt::Alignment alignment);

    // Inserts a grid row before `row` (1 to gridRows()) with the given texts from column 0.
    void insertGridRow(int row, const QStringList &texts);
    void removeGridRow(int row);
    // Empties every cell, headings included, and drops the colours; rows and columns stay.
    void clearCells();
    // Puts `rows` in place of every row below the heading, a row's texts from column `firstCol` on.
    void replaceDataRows(const QList<QStringList> &rows, int firstCol = 0);
    // The back colour of every cell from (row1, col1) to (row2, col2), told to the views at once.
    void setBackColor(int row1, int col1, int row2, int col2, const QColor &color);
    // Takes every row below the heading from `source`, a page at a time. A row's texts go from column
    // `firstCol` on. `onPage` is called with the first and last grid row of each page as it arrives
    // (colours, say); what it writes is kept with the page. Only a few pages are held: a page read
    // again is read from the source and given to `onPage` again, so writes outside it do not last.
    // Adding, removing or replacing rows reads every row and ends the paging.
    void setSource(std::unique_ptr<RowSource> source, int firstCol,
                   std::function<void(int firstRow, int lastRow)> onPage);
    bool isPaged() const { return m_paged; }
    // The number of data rows of a paged grid, as its source came to know it.
    void setPagedRows(int rows);

private:
    struct Cell
    {
        QString text;
        QColor back;
        QColor fore;
        bool bold = false;
        bool operator==(const Cell &) const = default;
    };
    using Row = QList<Cell>;

    Row makeRow(const QStringList &texts = {}, int firstCol = 0) const;
    const Cell *cell(int row, int col) const;
    Cell *cellForWrite(int row, int col);
    // The data row `row` (grid numbering) of a paged grid, its page read first when it is not held.
    Row *pagedRow(int row) const;
    // The same when its page is held; nullptr otherwise, nothing read.
    const Row *heldPagedRow(int row) const;
    // Ends the paging, holding the first `rows` grid rows as ordinary rows.
    void unpage(int rows);
    // The data rows held now (none read from a source), by data row, up to `rows` of them.
    QHash<int, Row> heldRows(int rows) const;
    // Every data row goes from `before` rows to `after`: the rows from `after` on are removed, or the
    // rows from `before` on inserted, around `replace`, which puts the new rows in place.
    void replaceRows(int before, int after, const std::function<void()> &replace);
    // Tells the views of the data rows below `rows` that differ from what they held: a list read again
    // repaints only the rows that changed. Rows not held before count as changed.
    void changedSince(const QHash<int, Row> &held, int rows);
    void changed(int row, int col, const QList<int> &roles);

    static constexpr int pageRows = 100;
    static constexpr int heldPages = 30;

    QList<Row> m_cells; // the heading row, and the data rows unless paged
    bool m_paged = false;
    int m_pagedRows = 0; // data rows of the source
    int m_sourceFirstCol = 0;
    std::unique_ptr<RowSource> m_source;
    std::function<void(int, int)> m_onPage;
    mutable QHash<int, QList<Row>> m_pages;
    mutable QList<int> m_pageOrder; // least recently read first
    bool m_quiet = false;           // onPage writes to rows being read: no change signals
    QList<Qt::Alignment> m_alignment;
    int m_cols = 1;
};

} // namespace controls
