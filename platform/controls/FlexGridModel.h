#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QStringList>

namespace controls {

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

    int gridRows() const { return int(m_cells.size()); }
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
    Qt::Alignment alignment(int col) const;
    void setAlignment(int col, Qt::Alignment alignment);

    // Inserts a grid row before `row` (1 to gridRows()) with the given texts from column 0.
    void insertGridRow(int row, const QStringList &texts);
    void removeGridRow(int row);
    // Empties every cell, headings included, and drops the colours; rows and columns stay.
    void clearCells();
    // Puts `rows` in place of every row below the heading.
    void replaceDataRows(const QList<QStringList> &rows);

private:
    struct Cell
    {
        QString text;
        QColor back;
        QColor fore;
    };
    using Row = QList<Cell>;

    Row makeRow(const QStringList &texts = {}) const;
    const Cell *cell(int row, int col) const;
    void changed(int row, int col, const QList<int> &roles);

    QList<Row> m_cells;
    QList<Qt::Alignment> m_alignment;
    int m_cols = 1;
};

} // namespace controls
