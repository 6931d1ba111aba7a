#include "FlexGridModel.h"

namespace controls {

namespace {

constexpr Qt::Alignment defaultAlignment = Qt::AlignLeft | Qt::AlignVCenter;

} // namespace

FlexGridModel::FlexGridModel(QObject *parent)
    : QAbstractTableModel(parent)
    , m_alignment{defaultAlignment}
{
    m_cells.append(makeRow());
}

int FlexGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : gridRows() - 1;
}

int FlexGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_cols;
}

QVariant FlexGridModel::data(const QModelIndex &index, int role) const
{
    const Cell *c = cell(index.row() + 1, index.column());
    if (!c)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return c->text;
    case Qt::BackgroundRole:
        return c->back.isValid() ? QVariant(c->back) : QVariant();
    case Qt::ForegroundRole:
        return c->fore.isValid() ? QVariant(c->fore) : QVariant();
    case Qt::TextAlignmentRole:
        return int(m_alignment.at(index.column()));
    default:
        return {};
    }
}

QVariant FlexGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_cols)
        return {};
    if (role == Qt::DisplayRole)
        return m_cells.first().at(section).text;
    if (role == Qt::TextAlignmentRole)
        return int(m_alignment.at(section));
    return {};
}

void FlexGridModel::setGridRows(int rows)
{
    rows = qMax(1, rows);
    const int current = gridRows();
    if (rows > current) {
        beginInsertRows(QModelIndex(), current - 1, rows - 2);
        while (m_cells.size() < rows)
            m_cells.append(makeRow());
        endInsertRows();
    } else if (rows < current) {
        beginRemoveRows(QModelIndex(), rows - 1, current - 2);
        m_cells.resize(rows);
        endRemoveRows();
    }
}

void FlexGridModel::setGridCols(int cols)
{
    cols = qMax(1, cols);
    if (cols > m_cols) {
        beginInsertColumns(QModelIndex(), m_cols, cols - 1);
        for (Row &row : m_cells)
            row.resize(cols);
        m_alignment.resize(cols, defaultAlignment);
        m_cols = cols;
        endInsertColumns();
    } else if (cols < m_cols) {
        beginRemoveColumns(QModelIndex(), cols, m_cols - 1);
        for (Row &row : m_cells)
            row.resize(cols);
        m_alignment.resize(cols);
        m_cols = cols;
        endRemoveColumns();
    }
}

QString FlexGridModel::text(int row, int col) const
{
    const Cell *c = cell(row, col);
    return c ? c->text : QString();
}

void FlexGridModel::setText(int row, int col, const QString &text)
{
    if (!contains(row, col) || m_cells[row][col].text == text)
        return;
    m_cells[row][col].text = text;
    changed(row, col, {Qt::DisplayRole, Qt::EditRole});
}

QColor FlexGridModel::backColor(int row, int col) const
{
    const Cell *c = cell(row, col);
    return c ? c->back : QColor();
}

QColor FlexGridModel::foreColor(int row, int col) const
{
    const Cell *c = cell(row, col);
    return c ? c->fore : QColor();
}

void FlexGridModel::setBackColor(int row, int col, const QColor &color)
{
    if (!contains(row, col))
        return;
    m_cells[row][col].back = color;
    changed(row, col, {Qt::BackgroundRole});
}

void FlexGridModel::setForeColor(int row, int col, const QColor &color)
{
    if (!contains(row, col))
        return;
    m_cells[row][col].fore = color;
    changed(row, col, {Qt::ForegroundRole});
}

Qt::Alignment FlexGridModel::alignment(int col) const
{
    return col >= 0 && col < m_cols ? m_alignment.at(col) : defaultAlignment;
}

void FlexGridModel::setAlignment(int col, Qt::Alignment alignment)
{
    if (col < 0 || col >= m_cols)
        return;
    m_alignment[col] = alignment;
    if (gridRows() > 1)
        Q_EMIT dataChanged(index(0, col), index(gridRows() - 2, col), {Qt::TextAlignmentRole});
    Q_EMIT headerDataChanged(Qt::Horizontal, col, col);
}

void FlexGridModel::insertGridRow(int row, const QStringList &texts)
{
    if (row < 1 || row > gridRows())
        return;
    beginInsertRows(QModelIndex(), row - 1, row - 1);
    m_cells.insert(row, makeRow(texts));
    endInsertRows();
}

void FlexGridModel::removeGridRow(int row)
{
    if (row < 1 || row >= gridRows())
        return;
    beginRemoveRows(QModelIndex(), row - 1, row - 1);
    m_cells.removeAt(row);
    endRemoveRows();
}

void FlexGridModel::clearCells()
{
    for (Row &row : m_cells)
        row = makeRow();
    if (gridRows() > 1)
        Q_EMIT dataChanged(index(0, 0), index(gridRows() - 2, m_cols - 1));
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, m_cols - 1);
}

void FlexGridModel::replaceDataRows(const QList<QStringList> &rows)
{
    // Rows out and rows in, not a reset: a reset would also lay the header's columns out anew.
    if (gridRows() > 1) {
        beginRemoveRows(QModelIndex(), 0, gridRows() - 2);
        m_cells.resize(1);
        endRemoveRows();
    }
    if (rows.isEmpty())
        return;
    beginInsertRows(QModelIndex(), 0, int(rows.size()) - 1);
    m_cells.reserve(rows.size() + 1);
    for (const QStringList &texts : rows)
        m_cells.append(makeRow(texts));
    endInsertRows();
}

FlexGridModel::Row FlexGridModel::makeRow(const QStringList &texts) const
{
    Row row(m_cols);
    for (int c = 0; c < m_cols && c < texts.size(); ++c)
        row[c].text = texts.at(c);
    return row;
}

const FlexGridModel::Cell *FlexGridModel::cell(int row, int col) const
{
    return contains(row, col) ? &m_cells.at(row).at(col) : nullptr;
}

void FlexGridModel::changed(int row, int col, const QList<int> &roles)
{
    if (row == 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, col, col);
    else
        Q_EMIT dataChanged(index(row - 1, col), index(row - 1, col), roles);
}

} // namespace controls
