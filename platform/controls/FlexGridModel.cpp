/*
 * Backs the grid's table model, storing the heading as grid row 0 and the data rows from 1 on,
 * while the views see data rows from 0. Cells live in one of two stores: `m_cells` holds the whole
 * grid, or, once a source is set, only the heading, and the data rows come from a limited number
 * of pages. Reads go through `cell()` and writes through `cellForWrite()`, and either may load a
 * page from the source. Adding or removing single rows, or setting the row count, first copies the
 * paged rows into `m_cells`. Replacing all data rows compares old with new so that the rows found
 * equal are not signalled.
 */
#include "FlexGridModel.h"

#include <QFont>

namespace controls {

namespace {

constexpr Qt::Alignment defaultAlignment = Qt::AlignLeft | Qt::AlignVCenter;

} // namespace

FlexGridModel::FlexGridModel(QObject *parent)
    : QAbstractTableModel(parent)
    , m_alignment{defaultAlignment}
{
    // The heading row must exist from the start: `headerData()` and `unpage()` take the first row
    // without checking.
    m_cells.append(makeRow());
}

int FlexGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : gridRows() - 1;
}

int FlexGridModel::gridRows() const
{
    return m_paged ? 1 + m_pagedRows : int(m_cells.size());
}

int FlexGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_cols;
}

QVariant FlexGridModel::data(const QModelIndex &index, int role) const
{
    // The cell is fetched before the role is looked at, so in a paged grid even a question about
    // alignment loads the row's page.
    const Cell *c = cell(index.row() + 1, index.column());
    if (!c)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return c->text;
    case Qt::BackgroundRole:
        // An invalid colour means none was set; the empty variant leaves the choice to the view.
        return c->back.isValid() ? QVariant(c->back) : QVariant();
    case Qt::ForegroundRole:
        return c->fore.isValid() ? QVariant(c->fore) : QVariant();
    case Qt::FontRole:
        if (c->bold) {
            // Only the weight is set here, so Qt's standard delegates keep the family and size of
            // the view's font.
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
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
    // `rows` counts the heading, so the least is 1, a grid without data rows.
    rows = qMax(1, rows);
    if (m_paged) {
        const int current = gridRows();
        if (rows < current) {
            // Shrinking a paged grid reads just the rows that stay. From 11 grid rows to 6, view
            // rows 5 to 9 go and `unpage()` copies data rows 1 to 5.
            beginRemoveRows(QModelIndex(), rows - 1, current - 2);
            unpage(rows);
            endRemoveRows();
            return;
        }
        // From here on the rows are in `m_cells`, with the count unchanged, so views need no
        // signal for the switch itself.
        unpage(current);
    }
    const int current = gridRows();
    if (rows > current) {
        // From 4 grid rows to 6, the new data rows 4 and 5 are view rows 3 and 4.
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
        // Pages in memory must follow the new width too, because cells are looked up by column
        // without a further check of the row's length.
        for (QList<Row> &page : m_pages)
            for (Row &row : page)
                row.resize(cols);
        m_alignment.resize(cols, defaultAlignment);
        m_cols = cols;
        endInsertColumns();
    } else if (cols < m_cols) {
        beginRemoveColumns(QModelIndex(), cols, m_cols - 1);
        for (Row &row : m_cells)
            row.resize(cols);
        for (QList<Row> &page : m_pages)
            for (Row &row : page)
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
    // Writing the text a cell already has signals nothing, so repeated writes cost no repaint.
    Cell *c = cellForWrite(row, col);
    if (!c || c->text == text)
        return;
    c->text = text;
    changed(row, col, {Qt::DisplayRole, Qt::EditRole});
}

QColor FlexGridModel::backColor(int row, int col) const
{
    const Cell *c = cell(row, col);
    return c ? c->back : QColor();
}

void FlexGridModel::setBackColor(int row1, int col1, int row2, int col2, const QColor &color)
{
    // The range is cut to the data rows, so unlike the single-cell overload it never colours the
    // heading. In a paged grid it loads every page it touches.
    row1 = qMax(1, row1);
    col1 = qMax(0, col1);
    row2 = qMin(row2, gridRows() - 1);
    col2 = qMin(col2, m_cols - 1);
    if (row1 > row2 || col1 > col2)
        return;
    int first = -1;
    int last = -1;
    for (int row = row1; row <= row2; ++row)
        for (int col = col1; col <= col2; ++col) {
            Cell *c = cellForWrite(row, col);
            if (!c || c->back == color)
                continue;
            c->back = color;
            // `first` and `last` narrow the signal to the rows whose colour really changed:
            // colouring rows 1 to 10 when 1 to 7 already have the colour signals 8 to 10.
            first = first < 0 ? row : first;
            last = row;
        }
    if (first >= 0 && !m_quiet)
        Q_EMIT dataChanged(index(first - 1, col1), index(last - 1, col2), {Qt::BackgroundRole});
}

QColor FlexGridModel::foreColor(int row, int col) const
{
    const Cell *c = cell(row, col);
    return c ? c->fore : QColor();
}

void FlexGridModel::setBackColor(int row, int col, const QColor &color)
{
    Cell *c = cellForWrite(row, col);
    if (!c || c->back == color)
        return;
    c->back = color;
    changed(row, col, {Qt::BackgroundRole});
}

void FlexGridModel::setForeColor(int row, int col, const QColor &color)
{
    Cell *c = cellForWrite(row, col);
    if (!c || c->fore == color)
        return;
    c->fore = color;
    changed(row, col, {Qt::ForegroundRole});
}

bool FlexGridModel::fontBold(int row, int col) const
{
    const Cell *c = cell(row, col);
    return c && c->bold;
}

void FlexGridModel::setFontBold(int row, int col, bool bold)
{
    Cell *c = cellForWrite(row, col);
    if (!c || c->bold == bold)
        return;
    c->bold = bold;
    changed(row, col, {Qt::FontRole});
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
    // Without data rows there is no valid index to signal, and only the header is told.
    if (gridRows() > 1)
        Q_EMIT dataChanged(index(0, col), index(gridRows() - 2, col), {Qt::TextAlignmentRole});
    Q_EMIT headerDataChanged(Qt::Horizontal, col, col);
}

void FlexGridModel::insertGridRow(int row, const QStringList &texts)
{
    if (row < 1 || row > gridRows())
        return;
    // Must come before `beginInsertRows()`: it may read pages and run the page callback, which
    // belongs outside a half-made row change. A `row` equal to `gridRows()` appends.
    unpage(gridRows());
    beginInsertRows(QModelIndex(), row - 1, row - 1);
    m_cells.insert(row, makeRow(texts));
    endInsertRows();
}

void FlexGridModel::removeGridRow(int row)
{
    if (row < 1 || row >= gridRows())
        return;
    unpage(gridRows());
    beginRemoveRows(QModelIndex(), row - 1, row - 1);
    m_cells.removeAt(row);
    endRemoveRows();
}

void FlexGridModel::clearCells()
{
    // A paged grid keeps its number of rows, now empty ones that are made as they are read.
    m_source.reset();
    m_onPage = nullptr;
    m_pages.clear();
    m_pageOrder.clear();
    // In a paged grid this empties just the heading. Alignments are left as they were.
    for (Row &row : m_cells)
        row = makeRow();
    if (gridRows() > 1)
        Q_EMIT dataChanged(index(0, 0), index(gridRows() - 2, m_cols - 1));
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, m_cols - 1);
}

void FlexGridModel::replaceDataRows(const QList<QStringList> &rows, int firstCol)
{
    // The rows that stay are written over, not taken out and put back: the views repaint only the
    // rows whose cells changed, and a reset would also lay the header's columns out anew.
    const int before = gridRows() - 1;
    const int after = int(rows.size());
    const QHash<int, Row> held = heldRows(qMin(before, after));
    replaceRows(before, after, [&] {
        // Keeping one row means keeping the heading alone, so no page is read from a source about
        // to be dropped.
        unpage(1);
        m_cells.resize(1);
        m_cells.reserve(after + 1);
        for (const QStringList &texts : rows)
            m_cells.append(makeRow(texts, qMax(0, firstCol)));
    });
    changedSince(held, qMin(before, after));
}

void FlexGridModel::setSource(std::unique_ptr<RowSource> source, int firstCol,
                              std::function<void(int firstRow, int lastRow)> onPage)
{
    const int before = gridRows() - 1;
    // Asked for now because `replaceRows()` needs the new count before it starts. A null source
    // gives a paged grid with no data rows.
    const int after = source ? qMax(0, source->rowCount()) : 0;
    const QHash<int, Row> held = heldRows(qMin(before, after));
    replaceRows(before, after, [&] {
        unpage(1);
        m_cells.resize(1);
        m_paged = true;
        m_pagedRows = after;
        m_sourceFirstCol = qMax(0, firstCol);
        m_source = std::move(source);
        m_onPage = std::move(onPage);
    });
    // The first page shows as soon as the grid does: read now, it tells which of its rows changed.
    if (!held.isEmpty() && after > 0)
        pagedRow(1);
    changedSince(held, qMin(before, after));
}

// Only the difference at the end is announced as inserted or removed: from 10 data rows to 7, view
// rows 7 to 9 go; from 7 to 10 they come. With equal counts no row signal is sent, and
// `changedSince()` reports what differs in the rows that stay.
void FlexGridModel::replaceRows(int before, int after, const std::function<void()> &replace)
{
    if (after < before)
        beginRemoveRows(QModelIndex(), after, before - 1);
    else if (after > before)
        beginInsertRows(QModelIndex(), before, after - 1);
    replace();
    if (after < before)
        endRemoveRows();
    else if (after > before)
        endInsertRows();
}

// Copies the first `rows` data rows, keyed by view row. A paged grid gives just those in memory;
// nothing is loaded for the comparison.
QHash<int, FlexGridModel::Row> FlexGridModel::heldRows(int rows) const
{
    QHash<int, Row> held;
    if (!m_paged) {
        for (int row = 0; row < rows; ++row)
            held.insert(row, m_cells.at(row + 1));
        return held;
    }
    for (auto page = m_pages.cbegin(); page != m_pages.cend(); ++page)
        for (int i = 0; i < page->size(); ++i)
            if (const int row = page.key() * pageRows + i; row < rows)
                held.insert(row, page->at(i));
    return held;
}

void FlexGridModel::changedSince(const QHash<int, Row> &held, int rows)
{
    // Runs of changed rows, each told at once.
    int first = -1;
    // Runs one step past the last row, where `changed` stays false, to close a run reaching the
    // end: with 5 rows of which 2 to 4 differ, the signal goes out at 5.
    for (int row = 0; row <= rows; ++row) {
        bool changed = false;
        if (row < rows) {
            const auto was = held.constFind(row);
            const Row *now = m_paged ? heldPagedRow(row + 1) : &m_cells.at(row + 1);
            // A row whose old or new content is not in memory counts as changed, since there is
            // nothing to compare.
            changed = was == held.constEnd() || !now || *was != *now;
        }
        if (changed && first < 0)
            first = row;
        if (!changed && first >= 0) {
            Q_EMIT dataChanged(index(first, 0), index(row - 1, m_cols - 1));
            first = -1;
        }
    }
}

void FlexGridModel::setPagedRows(int rows)
{
    rows = qMax(0, rows);
    if (!m_paged || rows == m_pagedRows)
        return;
    // The last page held may have been cut short by the old number.
    const int lastPage = m_pagedRows > 0 ? (m_pagedRows - 1) / pageRows : -1;
    // With 100 rows a page, 250 rows leave 50 on page 2. After growing to 400, row 280 would lie
    // beyond that page's end, so it is dropped and read afresh when next needed.
    m_pages.remove(lastPage);
    m_pageOrder.removeOne(lastPage);
    if (rows > m_pagedRows) {
        beginInsertRows(QModelIndex(), m_pagedRows, rows - 1);
        m_pagedRows = rows;
        endInsertRows();
    } else {
        beginRemoveRows(QModelIndex(), rows, m_pagedRows - 1);
        m_pagedRows = rows;
        endRemoveRows();
    }
}

// Texts go in from `firstCol`, which must not be negative. With 4 columns and `firstCol` 2, three
// texts fill columns 2 and 3 and the third is dropped; missing texts leave cells empty.
FlexGridModel::Row FlexGridModel::makeRow(const QStringList &texts, int firstCol) const
{
    Row row(m_cols);
    for (int c = firstCol; c < m_cols && c - firstCol < texts.size(); ++c)
        row[c].text = texts.at(c - firstCol);
    return row;
}

// Finds a data row, loading its page if needed. With 100 rows a page, row 250 is entry 49 of page
// 2. The pointer goes stale when its page is dropped, so use it before reading another row.
FlexGridModel::Row *FlexGridModel::pagedRow(int row) const
{
    const int page = (row - 1) / pageRows;
    auto it = m_pages.find(page);
    if (it != m_pages.end()) {
        // `m_pageOrder` runs from least to most recently used and lists the same pages as
        // `m_pages`; a hit moves its page to the end.
        if (m_pageOrder.constLast() != page) {
            m_pageOrder.removeOne(page);
            m_pageOrder.append(page);
        }
        return &(*it)[(row - 1) % pageRows];
    }
    auto *self = const_cast<FlexGridModel *>(this);
    const int first = page * pageRows;
    const int count = qMin(pageRows, m_pagedRows - first);
    QList<QStringList> texts;
    if (m_source) {
        try {
            texts = m_source->rows(first, count);
        } catch (const std::exception &) {
            // The source reports its own failures; its rows stay empty until the page is read again.
        }
    }
    QList<Row> rows;
    rows.reserve(count);
    // A source that returns too few rows still gives a full page, padded with empty rows, so every
    // row of the page can be indexed.
    for (int i = 0; i < count; ++i)
        rows.append(makeRow(texts.value(i), m_sourceFirstCol));
    while (m_pageOrder.size() >= heldPages)
        m_pages.remove(m_pageOrder.takeFirst());
    // Stored before the callback runs, so that the callback's own reads and writes of these rows
    // find the page instead of loading it again.
    m_pages.insert(page, rows);
    m_pageOrder.append(page);
    if (m_onPage && m_source) {
        const bool quiet = m_quiet;
        // The page may be loading from within `data()`, so cell writes by the callback send no
        // signals. The old value is put back rather than false because loads can nest.
        self->m_quiet = true;
        m_onPage(first + 1, first + count);
        self->m_quiet = quiet;
    }
    // onPage may have read far enough to push this page out again: then it is read once more.
    const auto held = m_pages.find(page);
    if (held == m_pages.end())
        return nullptr;
    return &(*held)[(row - 1) % pageRows];
}

const FlexGridModel::Row *FlexGridModel::heldPagedRow(int row) const
{
    const auto page = m_pages.constFind((row - 1) / pageRows);
    return page == m_pages.constEnd() ? nullptr : &page->at((row - 1) % pageRows);
}

void FlexGridModel::unpage(int rows)
{
    if (!m_paged)
        return;
    QList<Row> kept;
    const int last = qMin(rows, gridRows());
    kept.reserve(last);
    kept.append(m_cells.first());
    // Goes through every row to be kept, reading absent pages from the source. The paged state is
    // cleared only afterwards, as `pagedRow()` depends on it.
    for (int row = 1; row < last; ++row) {
        const Row *r = pagedRow(row);
        kept.append(r ? *r : makeRow());
    }
    m_paged = false;
    m_pagedRows = 0;
    m_source.reset();
    m_onPage = nullptr;
    m_pages.clear();
    m_pageOrder.clear();
    m_cells = kept;
}

const FlexGridModel::Cell *FlexGridModel::cell(int row, int col) const
{
    if (!contains(row, col))
        return nullptr;
    if (m_paged && row > 0) {
        const Row *r = pagedRow(row);
        return r ? &r->at(col) : nullptr;
    }
    return &m_cells.at(row).at(col);
}

FlexGridModel::Cell *FlexGridModel::cellForWrite(int row, int col)
{
    if (!contains(row, col))
        return nullptr;
    // Changes to a paged row last only while its page is held; a later load starts from the
    // source's texts and runs the callback again.
    if (m_paged && row > 0) {
        Row *r = pagedRow(row);
        return r ? &(*r)[col] : nullptr;
    }
    return &m_cells[row][col];
}

void FlexGridModel::changed(int row, int col, const QList<int> &roles)
{
    if (m_quiet)
        return;
    // The heading has no model index, so its changes go out as header changes.
    if (row == 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, col, col);
    else
        Q_EMIT dataChanged(index(row - 1, col), index(row - 1, col), roles);
}

} // namespace controls
