/*
 * Shows a table whose row 0 is the heading and whose data rows count from 1, so grid row r is
 * model row r - 1 wherever the view's own calls are used. Texts, colours and alignments live in
 * the model; the view keeps column widths in twips, one line edit that is moved from cell to cell,
 * and an optional second view laid over the left columns. A move of the current cell passes
 * through currentChanged, which closes the editor, signals the leaving, opens the next editor and
 * signals the entering. Row changes are noted as they arrive and used up by the next
 * doItemsLayout, which can then repaint only the rows concerned. Code that reads scroll values or
 * row positions calls layoutNow first.
 */
#include "FlexGrid.h"

#include "FlexGridModel.h"
#include "ResultSet.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStaticText>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>
#include <utility>

namespace controls {

namespace {

// A twip is a twentieth of a point. At 96 logical dots per inch one pixel is 15 twips.
constexpr int twipsPerInch = 1440;

// The mark font's empty box ("q") or ticked box ("\u00fe"), drawn where no such font is installed.
void drawMarkBox(QPainter *painter, const QRect &cell, const QColor &colour, bool ticked)
{
    // The box leaves 3 pixels on either side of the cell's shorter dimension but stays at least 7
    // wide: a cell of 60 by 20 gets a box of 14.
    const int side = qMax(7, qMin(cell.width(), cell.height()) - 6);
    const QRect box(cell.left() + (cell.width() - side) / 2, cell.top() + (cell.height() - side) / 2, side, side);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(colour, 1.2));
    painter->setBrush(Qt::NoBrush);
    // Half a pixel inwards puts the pen's centre on pixel centres, so that the smoothed outline
    // stays sharp and inside the box.
    painter->drawRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
    if (ticked) {
        painter->setPen(QPen(colour, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The tick keeps a fifth of the side free all round: in a box of 14 it is inset by 2.8,
        // starts at the left at half height, turns at the bottom and ends at the top right.
        const QRectF in = QRectF(box).adjusted(side * 0.2, side * 0.2, -side * 0.2, -side * 0.2);
        painter->drawPolyline(QPolygonF{QPointF(in.left(), in.center().y()), QPointF(in.left() + in.width() * 0.4, in.bottom()),
                                        QPointF(in.right(), in.top())});
    }
    painter->restore();
}

// A mark cell of a check column as its box; false for any other cell.
bool paintMarkCell(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // The column setting belongs to the grid, so a cell drawn for any other widget is left to the
    // ordinary drawing.
    const auto *grid = qobject_cast<const FlexGrid *>(option.widget);
    if (!grid || !grid->colShowsMarkBoxes(index.column()))
        return false;
    const QString text = index.data(Qt::DisplayRole).toString();
    // Only the exact one-character texts count as marks. Any other text in a check column is drawn
    // as text.
    if (text != u"q" && text != u"\u00fe")
        return false;
    const bool selected = option.state & QStyle::State_Selected;
    // Returning true keeps the caller from drawing the cell's content, so the selection colour has
    // to be filled here, before the box goes on top.
    if (selected)
        painter->fillRect(option.rect, option.palette.brush(QPalette::Highlight));
    drawMarkBox(painter, option.rect, option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text),
                text != u"q");
    return true;
}

// The grid's plain cells, with the boxes of its check columns.
class MarkBoxDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (!paintMarkCell(painter, option, index))
            QStyledItemDelegate::paint(painter, option, index);
    }
};

// Draws a cell's background and its text, clipped at the cell's edge. Each text is laid out once, the
// first time it is drawn in the view's font: the style's own drawing lays out and elides every cell's
// text at every painting, which is most of what painting a long list costs.
class RowTextDelegate : public QStyledItemDelegate
{
public:
    // The choice of grid lines is fixed for the delegate's life; setUniformRows makes a new
    // delegate each time it turns uniform rows on.
    RowTextDelegate(bool gridLines, QObject *parent) : QStyledItemDelegate(parent), m_gridLines(gridLines) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        // Disabled wins over active, and an enabled cell in an inactive window takes the inactive
        // colours.
        const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                           : (option.state & QStyle::State_Active) ? QPalette::Normal
                                                                                   : QPalette::Inactive;
        // The grid's lines at the cell's right and bottom edge, as filled rectangles: the view's own
        // lines go through the line drawer pixel by pixel.
        const QRect cell = m_gridLines ? option.rect.adjusted(0, 0, -1, -1) : option.rect;
        if (m_gridLines) {
            // The right line takes the full height with the corner, and the bottom line stops one
            // pixel short of it. For a cell of 100 by 20 at the origin they are x 99 with height
            // 20, and y 19 with width 99.
            painter->fillRect(QRect(cell.right() + 1, option.rect.top(), 1, option.rect.height()), gridColour(option));
            painter->fillRect(QRect(option.rect.left(), cell.bottom() + 1, cell.width(), 1), gridColour(option));
        }
        if (selected) {
            painter->fillRect(cell, option.palette.brush(group, QPalette::Highlight));
        } else {
            // The view has filled the cell with its base colour already.
            const QVariant back = index.data(Qt::BackgroundRole);
            // A cell colour equal to the base colour is not filled a second time.
            if (back.isValid() && back.value<QColor>() != option.palette.color(group, QPalette::Base))
                painter->fillRect(cell, back.value<QColor>());
        }
        const QString text = index.data(Qt::DisplayRole).toString();
        // The background and lines are done by now, so an empty cell needs no font, layout or
        // alignment.
        if (text.isEmpty())
            return;
        if (paintMarkCell(painter, option, index))
            return;
        QColor fore;
        if (selected) {
            fore = option.palette.color(group, QPalette::HighlightedText);
        } else {
            const QVariant foreground = index.data(Qt::ForegroundRole);
            fore = foreground.isValid() ? foreground.value<QColor>() : option.palette.color(group, QPalette::Text);
        }
        QFont font = option.font;
        // Only the boldness of the cell's font is taken; family and size stay those of the view.
        if (const QVariant cellFont = index.data(Qt::FontRole); cellFont.isValid() && cellFont.value<QFont>().bold())
            font.setBold(true);
        if (painter->font() != font)
            painter->setFont(font);
        painter->setPen(fore);

        const QStaticText &laidOut = layout(text, font);
        const QSizeF size = laidOut.size();
        const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
        // The same margin that widenColToContents allows for on each side. If one changes, the
        // other must follow, or widened columns would cut their texts.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
        const QRect room = cell.adjusted(margin, 0, -margin, 0);
        const Qt::Alignment align = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask;
        qreal x = room.left();
        // QRect::right() is the last pixel inside, so the edge to align to is one further.
        if (align & Qt::AlignRight)
            x = room.right() + 1 - size.width();
        else if (align & Qt::AlignHCenter)
            x = room.left() + (room.width() - size.width()) / 2;
        // A text wider than its room starts at the left whatever its alignment, so its beginning
        // stays readable: 80 pixels right-aligned in a room of 50 would start 30 too far left and
        // is pulled back to the edge.
        const QPointF at(qMax<qreal>(x, room.left()), room.top() + (room.height() - size.height()) / 2);
        // Saving the painter and setting a clip are kept for texts that do not fit, so that the
        // common cell goes without them.
        if (size.width() <= room.width()) {
            painter->drawStaticText(at, laidOut);
            return;
        }
        painter->save();
        painter->setClipRect(room, Qt::IntersectClip);
        painter->drawStaticText(at, laidOut);
        painter->restore();
    }

private:
    QColor gridColour(const QStyleOptionViewItem &option) const
    {
        // The style is asked for the line colour only when the palette's key changes, not twice
        // for every cell.
        if (option.palette.cacheKey() != m_paletteKey || !m_grid.isValid()) {
            m_paletteKey = option.palette.cacheKey();
            const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
            m_grid = QColor::fromRgba(QRgb(style->styleHint(QStyle::SH_Table_GridLineColor, &option, option.widget)));
        }
        return m_grid;
    }

    // Gives a reference into the hash. It holds only until the next call, which may clear the hash
    // or move its entries.
    const QStaticText &layout(const QString &text, const QFont &font) const
    {
        // Texts a list shows again (rows read again, the same dates) are laid out once; a new font lays
        // them out anew.
        constexpr qsizetype keptTexts = 20000;
        // Entries are keyed by text alone, so all of them must be laid out in the one font kept in
        // m_font. The limit is checked before the look-up: once more than 20000 texts are held,
        // the next request drops them all and starts again.
        if (font != m_font || m_texts.size() > keptTexts) {
            m_texts.clear();
            m_font = font;
        }
        auto it = m_texts.find(text);
        if (it == m_texts.end()) {
            QStaticText laidOut(text);
            // Without this the format would be guessed from the text, and a cell that looks like
            // markup would be drawn as markup.
            laidOut.setTextFormat(Qt::PlainText);
            laidOut.setPerformanceHint(QStaticText::AggressiveCaching);
            // Lays the text out in the given font now, because paint reads its size before drawing
            // it.
            laidOut.prepare(QTransform(), font);
            it = m_texts.insert(text, laidOut);
        }
        return *it;
    }

    const bool m_gridLines;
    // These are caches filled during painting, which is const, hence mutable.
    mutable QHash<QString, QStaticText> m_texts;
    mutable QFont m_font;
    mutable qint64 m_paletteKey = 0;
    mutable QColor m_grid;
};

// The heading row. It does not highlight the current cell's column, so a move of the current cell
// leaves it as drawn (the view's own header repaints the two columns every time).
class HeadingRow : public QHeaderView
{
public:
    HeadingRow(Qt::Orientation orientation, QWidget *parent) : QHeaderView(orientation, parent)
    {
        // A new number of sections or a new width can change the measured heading, so the kept
        // size is dropped and measured again at the next request.
        connect(this, &QHeaderView::sectionCountChanged, this, [this] { m_hint = QSize(); });
        connect(this, &QHeaderView::sectionResized, this, [this] { m_hint = QSize(); });
    }

    // Measured once for its texts and font: the grid asks for it at every layout, and the header's own
    // measure lays every heading's text out anew.
    QSize sizeHint() const override
    {
        // An invalid size stands for not measured.
        if (!m_hint.isValid())
            m_hint = QHeaderView::sizeHint();
        return m_hint;
    }

    void setModel(QAbstractItemModel *model) override
    {
        QHeaderView::setModel(model);
        // Changed heading texts also outdate the measure. The connection is made here because the
        // model is known only now.
        if (model)
            connect(model, &QAbstractItemModel::headerDataChanged, this, [this] { m_hint = QSize(); });
        m_hint = QSize();
    }

protected:
    bool event(QEvent *event) override
    {
        // Dropped before the base handles the event, so that a size asked for during the handling
        // is measured in the new font or style.
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            m_hint = QSize();
        return QHeaderView::event(event);
    }

    void currentChanged(const QModelIndex &current, const QModelIndex &old) override
    {
        if (highlightSections())
            QHeaderView::currentChanged(current, old);
    }

private:
    mutable QSize m_hint;
};

// Serves columns without a handler. Enter writes the text and names no cell to move to, so the
// editor stays open where it is; Escape closes it without writing.
EditorReply defaultReply(const EditorKey &key)
{
    if (key.key == Qt::Key_Return || key.key == Qt::Key_Enter)
        return {EditorAction::Commit, std::nullopt};
    if (key.key == Qt::Key_Escape)
        return {EditorAction::Close, std::nullopt};
    return {};
}

} // namespace

FlexGrid::FlexGrid(QWidget *parent)
    : QTableView(parent)
    , m_model(new FlexGridModel(this))
    , m_editor(new QLineEdit(viewport()))
{
    // The heading goes in before the model is set, so that setModel hands the model to this
    // heading.
    setHorizontalHeader(new HeadingRow(Qt::Horizontal, this));
    setModel(m_model);
    setItemDelegate(new MarkBoxDelegate(this));
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    // By item, the vertical scroll bar's value counts rows rather than pixels. TopRow and
    // setTopRow depend on that.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);

    // The grid fills its own background (paintEvent).
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent, true);

    m_editor->setFrame(false);
    m_editor->hide();
    // Key presses in the editor reach eventFilter first, which lets a column's handler take them
    // before the line edit does.
    m_editor->installEventFilter(this);

    // The heading and one data row. Done before the connections below, so these first changes run
    // none of the slots.
    setRows(2);
    setCols(2);

    // Needed for a click on the cell that is already current, which brings no currentChanged.
    connect(this, &QAbstractItemView::clicked, this, &FlexGrid::onClicked);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &FlexGrid::onSectionResized);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &FlexGrid::placeEditor);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &FlexGrid::placeEditor);
    // Rows and columns added or removed move the editor's cell, or take it away.
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &FlexGrid::placeEditor);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &FlexGrid::placeEditor);
    connect(m_model, &QAbstractItemModel::columnsInserted, this, &FlexGrid::placeEditor);
    connect(m_model, &QAbstractItemModel::columnsRemoved, this, &FlexGrid::placeEditor);
    // These note the first model row affected. The pending layout then repaints from there down
    // instead of the whole view.
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int first) { rowsMovedFrom(first); });
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex &, int first) { rowsMovedFrom(first); });
    // These changes are not confined to the rows below some point, so a repaint of part of the
    // rows would leave stale cells.
    const auto layOutAll = [this] { m_layOutAll = true; };
    connect(m_model, &QAbstractItemModel::modelReset, this, layOutAll);
    connect(m_model, &QAbstractItemModel::layoutChanged, this, layOutAll);
    connect(m_model, &QAbstractItemModel::columnsInserted, this, layOutAll);
    connect(m_model, &QAbstractItemModel::columnsRemoved, this, layOutAll);
}

// Counts the heading, so the last data row is Rows() - 1 and a grid without data rows has 1.
int FlexGrid::Rows() const
{
    return m_model->gridRows();
}

void FlexGrid::setRows(int rows)
{
    m_model->setGridRows(rows);
}

int FlexGrid::Cols() const
{
    return m_model->gridCols();
}

void FlexGrid::setCols(int cols)
{
    m_model->setGridCols(cols);
    // -1 marks a column whose width was not set in twips; ColWidth then converts the width on
    // screen. Sized by Cols(), the count the model holds, rather than by the argument.
    m_colTwips.resize(Cols(), -1);
    placeFixedColumns();
}

// The fixed columns are a second view over the grid's left edge, showing the same model. It is
// made the first time it is needed and afterwards only shown or hidden.
void FlexGrid::setFixedCols(int cols)
{
    m_fixedCols = qMax(0, cols);
    if (m_fixedCols > 0 && !m_frozen) {
        m_frozen = new QTableView(this);
        m_frozen->setObjectName(QStringLiteral("fixedColumns"));
        m_frozen->setHorizontalHeader(new HeadingRow(Qt::Horizontal, m_frozen));
        m_frozen->setModel(m_model);
        // With one selection model the current cell and the selection are the same in both views.
        m_frozen->setSelectionModel(selectionModel());
        m_frozen->verticalHeader()->hide();
        m_frozen->horizontalHeader()->setSectionsClickable(false);
        m_frozen->horizontalHeader()->setHighlightSections(false);
        m_frozen->setFocusPolicy(Qt::NoFocus);
        m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_frozen->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        m_frozen->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_frozen->setWordWrap(false);
        m_frozen->setFrameShape(QFrame::NoFrame);
        // Both show the same rows; a click on a fixed cell is the grid's click.
        connect(verticalScrollBar(), &QScrollBar::valueChanged, m_frozen->verticalScrollBar(), &QScrollBar::setValue);
        // The two scroll bars drive each other without end to fear: setting a value that already
        // stands emits nothing, so the exchange stops after one step.
        connect(m_frozen->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(), &QScrollBar::setValue);
        // Passed on as the grid's own signal, so it also reaches onClicked.
        connect(m_frozen, &QAbstractItemView::clicked, this, &QAbstractItemView::clicked);
        connect(m_model, &QAbstractItemModel::rowsInserted, this, &FlexGrid::placeFixedColumns);
        connect(m_model, &QAbstractItemModel::rowsRemoved, this, &FlexGrid::placeFixedColumns);
    }
    if (m_frozen)
        m_frozen->setVisible(m_fixedCols > 0);
    placeFixedColumns();
}

void FlexGrid::placeFixedColumns()
{
    if (!m_frozen || m_fixedCols == 0)
        return;
    int width = 0;
    // The second view knows every column of the model, so all beyond the fixed ones must be hidden
    // in it. A fixed column hidden in the grid is hidden here too and adds nothing to the width.
    for (int col = 0; col < Cols(); ++col) {
        const bool shown = col < m_fixedCols && !isColumnHidden(col);
        m_frozen->setColumnHidden(col, !shown);
        if (shown) {
            m_frozen->setColumnWidth(col, columnWidth(col));
            width += columnWidth(col);
        }
    }
    // Heading and row heights must match the grid's, or the fixed cells would stand beside the
    // wrong rows.
    m_frozen->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    m_frozen->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    // The second view is a child of the grid, not of its viewport, so it starts inside the frame
    // and its height takes in the heading.
    m_frozen->setGeometry(frameWidth(), frameWidth(), width, viewport()->height() + horizontalHeader()->height());
    // A view just made has missed the grid's earlier scrolling, so the position is copied here as
    // well.
    m_frozen->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

QString FlexGrid::TextMatrix(int row, int col) const
{
    return m_model->text(row, col);
}

void FlexGrid::setTextMatrix(int row, int col, const QString &text)
{
    m_model->setText(row, col, text);
}

int FlexGrid::Width() const
{
    return pixelsToTwips(width());
}

int FlexGrid::ColWidth(int col) const
{
    if (col < 0 || col >= Cols())
        return 0;
    // The width as it was set, not as it is shown: a column set to 1 twip is hidden on screen but
    // still reports 1.
    if (m_colTwips.at(col) >= 0)
        return m_colTwips.at(col);
    return pixelsToTwips(columnWidth(col));
}

void FlexGrid::setColWidth(int col, int twips)
{
    // Negative widths are refused, which keeps -1 free as the mark for a width not set.
    if (col < 0 || col >= Cols() || twips < 0)
        return;
    m_colTwips[col] = twips;
    applyColWidth(col);
}

// Only ever widens, and leaves a hidden column hidden. It measures the text of every data row, so
// its cost grows with the length of the grid.
void FlexGrid::widenColToContents(int col)
{
    if (col < 0 || col >= Cols() || isColumnHidden(col))
        return;
    const QFontMetrics cells(font());
    const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    int needed = horizontalHeader()->sectionSizeHint(col);
    for (int row = 1; row < Rows(); ++row)
        needed = std::max(needed, cells.horizontalAdvance(TextMatrix(row, col)) + margins);
    // A little room beyond the bare text, so that the last character never touches the grid line.
    needed += 4;
    if (needed <= columnWidth(col))
        return;
    // For example, a widest text of 90 with margins of 6 and the 4 spare makes 100; a column of 80
    // then becomes 101 pixels, which is 1515 twips at 96 dots per inch.
    m_colTwips[col] = pixelsToTwips(needed + 1);
    applyColWidth(col);
}

Qt::Alignment FlexGrid::ColAlignment(int col) const
{
    return m_model->alignment(col);
}

void FlexGrid::setColMarkBoxes(int col, bool on)
{
    // Removed first in both cases, so that switching a column on twice does not list it twice.
    m_markBoxCols.removeAll(col);
    if (on)
        m_markBoxCols.append(col);
    viewport()->update();
}

void FlexGrid::setColAlignment(int col, Qt::Alignment alignment)
{
    m_model->setAlignment(col, alignment);
}

// One field per column, separated by bars, each with an optional leading mark for left, centre or
// right. "<Name|>Size" gives two columns, "Name" to the left and "Size" to the right. An empty
// format still splits into one empty field and so leaves one column.
void FlexGrid::setFormatString(const QString &format)
{
    m_formatString = format;
    const QStringList fields = format.split(u'|');
    // The columns must exist before the loop, since setColWidth ignores a column beyond Cols().
    setCols(int(fields.size()));
    const QFontMetrics metrics = horizontalHeader()->fontMetrics();
    const int margins = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, horizontalHeader());
    for (int col = 0; col < fields.size(); ++col) {
        QString text = fields.at(col);
        Qt::Alignment horizontal = Qt::AlignLeft;
        if (text.startsWith(u'<') || text.startsWith(u'^') || text.startsWith(u'>')) {
            horizontal = text.front() == u'<' ? Qt::AlignLeft : text.front() == u'^' ? Qt::AlignHCenter : Qt::AlignRight;
            text.remove(0, 1);
        }
        setTextMatrix(0, col, text);
        setColAlignment(col, horizontal | Qt::AlignVCenter);
        // Measured after the alignment mark is removed, in the heading's font. This replaces any
        // width the column had.
        setColWidth(col, pixelsToTwips(metrics.horizontalAdvance(text) + margins));
    }
}

int FlexGrid::TopRow() const
{
    layoutNow();
    // The scroll value counts data rows from 0, grid rows count them from 1.
    return verticalScrollBar()->value() + 1;
}

void FlexGrid::setTopRow(int row)
{
    if (row < 1 || row >= Rows())
        return;
    layoutNow();
    // The scroll bar holds the value to its range, so a row near the end may come to stand below
    // the top.
    verticalScrollBar()->setValue(row - 1);
}

bool FlexGrid::RowIsVisible(int row) const
{
    if (!isVisible() || row < 0 || row >= Rows())
        return false;
    if (row == 0)
        return !horizontalHeader()->isHidden();
    layoutNow();
    const int top = rowViewportPosition(row - 1);
    const int height = rowHeight(row - 1);
    // A row partly in view counts. In a viewport 100 high a row at 95 is visible, while one at -20
    // with height 20 ends at the edge and is not. A height of 0 is a hidden row.
    return height > 0 && top < viewport()->height() && top + height > 0;
}

int FlexGrid::Row() const
{
    // While leaveCell is being signalled the view's current index has already moved on; Row and
    // Col still name the cell being left.
    if (m_leaving)
        return m_leaving->row;
    return currentIndex().isValid() ? currentIndex().row() + 1 : 0;
}

void FlexGrid::setRow(int row)
{
    setCurrentCell(row, Col());
}

int FlexGrid::Col() const
{
    if (m_leaving)
        return m_leaving->col;
    return currentIndex().isValid() ? currentIndex().column() : 0;
}

void FlexGrid::setCol(int col)
{
    // With no current cell Row() is 0, which setCurrentCell refuses, so nothing happens.
    setCurrentCell(Row(), col);
}

// Gives the far end of the unbroken run of selected rows around the current one. With rows 3 to 5
// selected it is 3 when row 5 is current and 5 when row 3 is. If the current row lies inside the
// run, the first row is given.
int FlexGrid::RowSel() const
{
    const int current = Row();
    const auto selected = [this](int row) { return selectionModel()->rowIntersectsSelection(row - 1, QModelIndex()); };
    if (current == 0 || !selected(current))
        return current;
    int first = current;
    while (first > 1 && selected(first - 1))
        --first;
    int last = current;
    while (last < Rows() - 1 && selected(last + 1))
        ++last;
    return first == current ? last : first;
}

void FlexGrid::setRowSel(int row)
{
    const int current = Row();
    if (current == 0 || row < 1 || row >= Rows())
        return;
    const QItemSelection rows(m_model->index(qMin(current, row) - 1, 0), m_model->index(qMax(current, row) - 1, Cols() - 1));
    // Changes the selection alone: the current cell stays, so no leaveCell or enterCell comes from
    // this.
    selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
}

QColor FlexGrid::CellBackColor(int row, int col) const
{
    // Row 0 is the heading, which has no cell colour here; it reads as an invalid colour, and
    // setting one does nothing.
    return row >= 1 ? m_model->backColor(row, col) : QColor();
}

void FlexGrid::setCellBackColor(int row, int col, const QColor &color)
{
    if (row >= 1)
        m_model->setBackColor(row, col, color);
}

void FlexGrid::setCellBackColor(int row1, int col1, int row2, int col2, const QColor &color)
{
    m_model->setBackColor(row1, col1, row2, col2, color);
}

QColor FlexGrid::CellForeColor(int row, int col) const
{
    return row >= 1 ? m_model->foreColor(row, col) : QColor();
}

void FlexGrid::setCellForeColor(int row, int col, const QColor &color)
{
    if (row >= 1)
        m_model->setForeColor(row, col, color);
}

bool FlexGrid::CellFontBold(int row, int col) const
{
    return row >= 1 && m_model->fontBold(row, col);
}

void FlexGrid::setCellFontBold(int row, int col, bool bold)
{
    if (row >= 1)
        m_model->setFontBold(row, col, bold);
}

void FlexGrid::Clear()
{
    // Closes without writing, so text still being typed is not put back into a cleared cell.
    closeEditor();
    m_model->clearCells();
}

void FlexGrid::AddItem(const QString &item, int index)
{
    // Rows() is one past the last row, so -1 appends. Tabs in the item separate the columns.
    m_model->insertGridRow(index == -1 ? Rows() : index, item.split(u'\t'));
}

void FlexGrid::RemoveItem(int row)
{
    m_model->removeGridRow(row);
}

void FlexGrid::fill(db::ResultSet &rows, int firstCol, Headings headings)
{
    firstCol = qMax(0, firstCol);
    const int fields = rows.columnCount();
    // Read before the columns and rows are replaced, because that can take the current cell away.
    const int col = Col();
    closeEditor();
    setCols(firstCol + fields);
    if (headings == Headings::FromColumns)
        for (int i = 0; i < fields; ++i)
            setTextMatrix(0, firstCol + i, rows.columnName(i));

    QList<QStringList> records;
    while (rows.next()) {
        // Empty texts stand in for the columns before firstCol: with firstCol 1 and two fields a
        // record has three texts, the first of them empty.
        QStringList texts(firstCol);
        texts.reserve(firstCol + fields);
        for (int i = 0; i < fields; ++i)
            texts.append(rows.text(i));
        records.append(std::move(texts));
    }
    // All rows are replaced in one call, after the result set has been read to its end.
    m_model->replaceDataRows(records);

    // Like the bound grid, the first record is current; a fill is no move of the user's, so no cell
    // events and no editor.
    if (!records.isEmpty()) {
        // Two guards are needed. The blocker silences the grid's signals, but the editor is opened
        // inside currentChanged, which the selection model still reaches; the flag stops that.
        QScopedValueRollback quiet(m_editorStaysClosed, true);
        const QSignalBlocker blocker(this);
        // Keeps the column that was current, or the last one when the new rows have fewer columns.
        setCurrentCell(1, qMin(col, Cols() - 1));
    }
}

void FlexGrid::setDataRows(const QList<QStringList> &rows, int firstCol)
{
    m_model->replaceDataRows(rows, firstCol);
}

void FlexGrid::fill(std::unique_ptr<RowSource> source, int firstCol, std::function<void(int, int)> onPage)
{
    const int col = Col();
    closeEditor();
    // The model takes over the source, so the caller's pointer is empty afterwards.
    m_model->setSource(std::move(source), firstCol, std::move(onPage));
    // More than the heading means that there is a first data row to make current.
    if (Rows() > 1) {
        QScopedValueRollback quiet(m_editorStaysClosed, true);
        const QSignalBlocker blocker(this);
        setCurrentCell(1, qMin(col, Cols() - 1));
    }
    // Laid out now, so that the rows are painted once: a layout left for later paints them again.
    layoutNow();
}

void FlexGrid::setPagedRows(int rows)
{
    // Taken before the model grows, since it must describe the rows on screen until now. If the
    // last of them reaches the lower edge, new rows fall out of view and only the scroll range
    // changes: in a viewport 200 high, a last row at 190 with height 23 ends at 213.
    const int shown = Rows() - 1;
    m_rowsAddedOutOfView = rows > shown && shown > 0 && isVisible()
                           && rowViewportPosition(shown - 1) + rowHeight(shown - 1) >= viewport()->height();
    m_model->setPagedRows(rows);
    // Laid out at once, so that the flag set above is used for this change and not for a later
    // one.
    layoutNow();
}

// Chooses the cheapest layout that is still right: only the scroll ranges when rows were added out
// of view, the view's full layout when anything else than rows changed or nothing is known, and
// otherwise new ranges with a repaint of the rows concerned.
void FlexGrid::doItemsLayout()
{
    // The notes are taken and cleared together at the start, so that no way out of this method
    // leaves old ones for the next layout.
    const int movedFrom = std::exchange(m_movedFrom, -1);
    const QList<std::pair<int, int>> changed = std::exchange(m_changedRows, {});
    const bool all = std::exchange(m_layOutAll, false);
    if (m_rowsAddedOutOfView) {
        m_rowsAddedOutOfView = false;
        updateGeometries();
        return;
    }
    if (all || movedFrom < 0 || !isVisible()) {
        QTableView::doItemsLayout();
        return;
    }
    // Remembered to find out whether the new ranges force a scroll.
    const int top = verticalScrollBar()->value();
    updateGeometries();
    // As the view's own layout ends: rows removed stopped the (hidden) row headings' painting.
    if (!verticalHeader()->updatesEnabled())
        verticalHeader()->setUpdatesEnabled(true);
    // A scroll that the new length forced has repainted what it moved; the rest is not known here.
    if (verticalScrollBar()->value() != top) {
        viewport()->update();
        return;
    }
    // Everything from the first moved row down has shifted. Rows above it are repainted only where
    // their cells changed in the meantime.
    repaintRows(movedFrom, -1);
    for (const auto &[first, last] : changed)
        repaintRows(first, last);
}

void FlexGrid::paintEvent(QPaintEvent *event)
{
    // The background in bands a little more than a row high, as the widget would fill it at once: the
    // painter hands a fill of a large area to threads, and waiting for them costs more than the fill.
    {
        // The braces end this painter before the base class opens its own, since a widget may have
        // only one active painter.
        QPainter painter(viewport());
        const QBrush background = viewport()->palette().brush(viewport()->backgroundRole());
        constexpr int bandPixels = 60000;
        for (const QRect &r : event->region()) {
            // A band covers about 60000 pixels: a region 1200 wide is filled 50 rows at a time.
            // The inner limit avoids a division by zero, and the outer one keeps the loop
            // advancing for a region wider than 60000.
            const int band = qMax(1, bandPixels / qMax(1, r.width()));
            for (int y = r.top(); y <= r.bottom(); y += band)
                painter.fillRect(QRect(r.left(), y, r.width(), qMin(band, r.bottom() + 1 - y)), background);
        }
    }
    QTableView::paintEvent(event);
}

void FlexGrid::rowsMovedFrom(int row)
{
    // Several changes before one layout keep the topmost row: changes at 8 and then at 3 leave 3.
    // -1 means none is waiting.
    m_movedFrom = m_movedFrom < 0 ? row : qMin(m_movedFrom, row);
}

void FlexGrid::repaintRows(int first, int last)
{
    // Data rows first to last, or to the bottom of the grid with last -1.
    const int rows = m_model->rowCount();
    const int height = viewport()->height();
    const auto topOf = [&](int row) {
        if (row < rows)
            return rowViewportPosition(row);
        // A row past the end begins where the last row ends. After rows were removed from the end,
        // that is where the vacated area starts.
        return rows > 0 ? rowViewportPosition(rows - 1) + rowHeight(rows - 1) : 0;
    };
    // A range that begins above the view is repainted from the view's top edge, as when rows from
    // 2 on changed while row 10 is the topmost.
    int y = first < rows ? topOf(first) : topOf(rows);
    if (first < rows && y < 0 && first <= verticalScrollBar()->value())
        y = 0;
    if (y < 0 || y >= height)
        return;
    // A range that reaches the last row goes on to the bottom of the viewport, which also clears
    // the area below the rows.
    const int bottom = last < 0 || last >= rows - 1 ? height : qMin(height, topOf(last) + rowHeight(last));
    // A range lying wholly above the view ends at or before y, and nothing is repainted.
    if (bottom > y)
        viewport()->update(QRect(0, y, viewport()->width(), bottom - y));
}

void FlexGrid::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles)
{
    // While rows wait for their layout the view leaves the changed cells to it.
    if (m_movedFrom >= 0 && topLeft.isValid() && bottomRight.isValid()) {
        const int first = topLeft.row();
        const int last = bottomRight.row();
        // Cells written one by one come row after row: a run of rows is kept as one, and many runs as
        // the rows from the first to the last.
        if (!m_changedRows.isEmpty() && first <= m_changedRows.last().second + 1 && last >= m_changedRows.last().first - 1) {
            // The new rows overlap or touch the last run: a run of 4 to 6 and a change in row 7
            // become 4 to 7.
            m_changedRows.last().first = qMin(m_changedRows.last().first, first);
            m_changedRows.last().second = qMax(m_changedRows.last().second, last);
        } else if (m_changedRows.size() >= 32) {
            // With 32 runs held, the next separate one folds all into a single range. This bounds
            // the list, at the price of repainting the unchanged rows in between.
            int from = first;
            int to = last;
            for (const auto &[a, b] : std::as_const(m_changedRows)) {
                from = qMin(from, a);
                to = qMax(to, b);
            }
            m_changedRows = {{from, to}};
        } else {
            m_changedRows.append({first, last});
        }
    }
    QTableView::dataChanged(topLeft, bottomRight, roles);
}

bool FlexGrid::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
        // Fonts and styles can change row heights, and the direction moves the columns, so a
        // repaint of part of the rows would not do. Set before the base handles the event, so that
        // a layout it brings about is a full one.
        m_layOutAll = true;
        break;
    default:
        break;
    }
    return QTableView::event(event);
}

void FlexGrid::setUniformRows(bool uniform)
{
    // More than a saving: a second call with true would store the row delegate as the plain one
    // and lose the original.
    if (uniform == m_uniformRows)
        return;
    m_uniformRows = uniform;
    m_layOutAll = true;
    verticalHeader()->setSectionResizeMode(uniform ? QHeaderView::Fixed : QHeaderView::Interactive);
    // The row delegate draws the grid's lines itself.
    m_showGrid = uniform ? showGrid() : m_showGrid;
    // The former setting was read just above, before it is switched off here, so that it can be
    // restored later.
    setShowGrid(uniform ? false : m_showGrid);
    if (uniform) {
        // The view does not own its delegates, so the plain one stays alive and can be put back.
        m_plainDelegate = itemDelegate();
        setItemDelegate(new RowTextDelegate(m_showGrid, this));
    } else {
        QAbstractItemDelegate *rowTexts = itemDelegate();
        setItemDelegate(m_plainDelegate);
        // Deleted only after the view has been given the other delegate.
        delete rowTexts;
    }
}

// A handler does more than answer keys: its presence is what makes the editor open when a cell of
// the column is entered or clicked. An empty handler removes the entry.
void FlexGrid::setEditorHandler(int col, EditorHandler handler)
{
    if (handler)
        m_handlers.insert(col, std::move(handler));
    else
        m_handlers.remove(col);
}

bool FlexGrid::isEditorOpen() const
{
    // Asks whether the editor itself was hidden, so the answer holds even while the grid's window
    // is not on screen.
    return !m_editor->isHidden();
}

bool FlexGrid::openEditor()
{
    const QModelIndex index = currentIndex();
    if (!index.isValid() || isColumnHidden(index.column()))
        return false;
    // Already open on this cell: returning here keeps what has been typed instead of loading the
    // cell's text again.
    if (isEditorOpen() && m_editorIndex == index)
        return true;
    // Must be set before placeEditor, which takes the position from it and closes the editor if it
    // names no cell.
    m_editorIndex = index;
    m_editor->setText(m_model->text(index.row() + 1, index.column()));
    m_editor->selectAll();
    m_editor->show();
    placeEditor();
    m_editor->raise();
    m_editor->setFocus(Qt::OtherFocusReason);
    // Not simply true, because placeEditor may have closed the editor for a cell without any area.
    return isEditorOpen();
}

bool FlexGrid::openEditor(int row, int col)
{
    if (row < 1 || row >= Rows() || col < 0 || col >= Cols())
        return false;
    // If the column has a handler, the move itself opens the editor, and the call below then finds
    // it open.
    if (row != Row() || col != Col())
        setCurrentCell(row, col);
    return openEditor();
}

void FlexGrid::closeEditor()
{
    // Hiding the focused editor would send the focus on to the next window control; it stays in the grid.
    if (m_editor->hasFocus())
        setFocus(Qt::OtherFocusReason);
    m_editor->hide();
    m_editor->clear();
    // Without a cell, eventFilter no longer passes the editor's keys to a handler.
    m_editorIndex = QPersistentModelIndex();
}

void FlexGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (previous.isValid()) {
        // From here to the reset, Row and Col give the old cell. Moving from row 3 to row 5, a
        // slot of leaveCell reads 3 and a slot of enterCell reads 5.
        m_leaving = GridCell{previous.row() + 1, previous.column()};
        closeEditor();
        Q_EMIT leaveCell();
        m_leaving.reset();
    }
    if (current.isValid()) {
        // Opened before enterCell is signalled, so its slots find the editor already in place.
        if (!m_editorStaysClosed && m_handlers.contains(current.column()))
            openEditor();
        Q_EMIT enterCell();
    }
}

bool FlexGrid::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses are looked at, and only while the editor has a cell that still exists.
    if (watched == m_editor && event->type() == QEvent::KeyPress && m_editorIndex.isValid()) {
        bool taken = false;
        keyInEditor(static_cast<QKeyEvent *>(event), taken);
        // True keeps the key from the line edit; false lets it type as usual.
        return taken;
    }
    return QTableView::eventFilter(watched, event);
}

void FlexGrid::keyInEditor(QKeyEvent *event, bool &taken)
{
    // A persistent index follows its cell when the handler inserts or removes rows, and turns
    // invalid when the cell goes.
    const QPersistentModelIndex cell = m_editorIndex;
    // Read before the handler runs, because closing or moving the editor clears its text.
    const QString typed = m_editor->text();
    const EditorKey key{cell.row() + 1, cell.column(), event->key(), event->modifiers(), event->text()};
    // A copy: the handler may put another handler in its place.
    const EditorHandler handler = m_handlers.value(key.col);
    const EditorReply reply = handler ? handler(key) : defaultReply(key);
    if (reply.action == EditorAction::Pass)
        return;
    taken = true;

    // The cell is checked again, since the handler may have removed its row.
    if (reply.action == EditorAction::Commit && cell.isValid()) {
        // The handler may have moved the editor on; what was typed still belongs to the key's cell.
        const QString text = m_editorIndex == cell ? m_editor->text() : typed;
        // Written before any move, so that slots of leaveCell already read the new text.
        m_model->setText(cell.row() + 1, cell.column(), text);
    }
    if (reply.action == EditorAction::Close)
        closeEditor();
    if (reply.moveTo) {
        // After Close the target cell is entered without an editor. After Commit the target's
        // editor opens if its column has a handler.
        QScopedValueRollback stayClosed(m_editorStaysClosed, reply.action == EditorAction::Close);
        setCurrentCell(reply.moveTo->row, reply.moveTo->col);
    }
}

void FlexGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    // The editor and the fixed columns are placed by hand, so they do not follow a new size by
    // themselves.
    placeEditor();
    placeFixedColumns();
}

int FlexGrid::twipsToPixels(int twips) const
{
    // Rounding makes the way back inexact: at 96 dots per inch 1000 twips are 67 pixels, and 67
    // pixels are 1005 twips. That is why widths set in twips are kept as given.
    return qRound(double(twips) * logicalDpiX() / twipsPerInch);
}

int FlexGrid::pixelsToTwips(int pixels) const
{
    return qRound(double(pixels) * twipsPerInch / logicalDpiX());
}

void FlexGrid::applyColWidth(int col)
{
    const int pixels = twipsToPixels(m_colTwips.at(col));
    // Keeps onSectionResized from replacing the exact twips with the rounded width on screen.
    QScopedValueRollback setting(m_settingWidth, true);
    // A width below one pixel (the one-twip columns that carry data) hides the column as 0 does. A
    // width that stands is not set again: the heading row would measure its texts anew.
    if (isColumnHidden(col) != (pixels == 0))
        setColumnHidden(col, pixels == 0);
    if (pixels > 0 && columnWidth(col) != pixels)
        setColumnWidth(col, pixels);
    if (col < m_fixedCols)
        placeFixedColumns();
}

void FlexGrid::setCurrentCell(int row, int col)
{
    if (row < 1 || row >= Rows() || col < 0 || col >= Cols())
        return;
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
    // Without selection the current cell still moves, but nothing is marked. Otherwise the
    // selection widens to the whole row or column as the view is set.
    if (selectionMode() == QAbstractItemView::NoSelection)
        flags = QItemSelectionModel::NoUpdate;
    else if (selectionBehavior() == QAbstractItemView::SelectRows)
        flags |= QItemSelectionModel::Rows;
    else if (selectionBehavior() == QAbstractItemView::SelectColumns)
        flags |= QItemSelectionModel::Columns;
    selectionModel()->setCurrentIndex(m_model->index(row - 1, col), flags);
}

void FlexGrid::placeEditor()
{
    if (!isEditorOpen())
        return;
    const QRect cell = m_editorIndex.isValid() ? visualRect(m_editorIndex) : QRect();
    // The cell is gone or has no area, as after its row was removed or its column hidden, so the
    // editor has nowhere to stand.
    if (cell.isEmpty()) {
        closeEditor();
        return;
    }
    m_editor->setGeometry(cell);
}

void FlexGrid::onClicked(const QModelIndex &index)
{
    // A click on the current cell enters it again, as a click on another cell would.
    if (index == currentIndex() && !isEditorOpen() && m_handlers.contains(index.column()))
        openEditor();
}

// Records a width the user dragged. Hiding arrives as size 0 and is passed over, so the width
// survives it. The bound matters when the model adds a column before setCols has lengthened
// m_colTwips.
void FlexGrid::onSectionResized(int col, int, int newSize)
{
    if (!m_settingWidth && newSize > 0 && col < m_colTwips.size())
        m_colTwips[col] = pixelsToTwips(newSize);
    placeEditor();
}

// Const because the reading methods need it: it changes no content, only completes work that is
// due. The waiting layout runs first, then the scroll ranges are brought up to date.
void FlexGrid::layoutNow() const
{
    // Scroll ranges and row positions are laid out lazily; reading them must not give stale values.
    auto *self = const_cast<FlexGrid *>(this);
    self->executeDelayedItemsLayout();
    self->updateGeometries();
}

} // namespace controls
