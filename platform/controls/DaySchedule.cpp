/*
 * Lays out and paints a day's bookings as a scrolling grid, with a column for each room and a row
 * for each time increment. Changes to the rooms, the grid or the bookings call relayout(), which
 * only marks the layout stale; ensureLayout() later runs placeBookings() and sets the scroll bars,
 * so it must run before m_placed is read. A mouse press and the Enter or Space key end in pick(),
 * which stores the selection and emits the signals. Placed rectangles are in content coordinates,
 * without scroll position, time column or header.
 */
#include "DaySchedule.h"

#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace controls {

namespace {

QString roomKey(const QString &name) { return name.trimmed().toLower(); }

QString timeText(const QTime &t) { return QLocale::c().toString(t, QStringLiteral("h:mm AP")); }

// Soft colours for categories that were given none, so that one category keeps one colour.
const QColor Palette[] = {{198, 226, 255}, {204, 238, 204}, {255, 218, 185}, {230, 210, 250}, {255, 240, 170}, {210, 235, 235}};

} // namespace

// Rounds up, so that a last, partly used row is still shown: 10 hours in steps of 45 minutes are
// 600 / 45, or 14 rows.
int DayGrid::rows() const
{
    return increment > 0 ? (dayLength * 60 + increment - 1) / increment : 0;
}

// `minutes` count from the start of the day, not from midnight. In steps of 15, minute 50 is in
// row 3; a time outside the day gives -1.
int DayGrid::rowAt(int minutes) const
{
    if (minutes < 0 || increment <= 0 || minutes >= dayLength * 60)
        return -1;
    return minutes / increment;
}

// Cuts each booking of the day to the hours shown, then sorts the bookings of each room and
// spreads them over lanes. The result goes room by room, by start within a room, and
// PlacedBooking::index leads back to `bookings`.
QList<PlacedBooking> placeBookings(const QStringList &rooms, const DayGrid &grid, const QDate &day,
                                   const QList<ScheduleBooking> &bookings)
{
    QHash<QString, int> columnOf;
    // insert() replaces an earlier entry, so of two rooms with the same key the later column gets
    // the bookings.
    for (int i = 0; i < rooms.size(); ++i)
        columnOf.insert(roomKey(rooms.at(i)), i);
    // Wall-clock minutes from the day's start: the board shows times as the clock reads them, and
    // plain arithmetic keeps a full day of rooms quick to lay out.
    const int dayStart = grid.dayStart.msecsSinceStartOfDay() / 60000;
    const int dayEnd = grid.dayLength * 60;
    const double pixelsPerMinute = grid.increment > 0 ? double(grid.rowHeight) / grid.increment : 0;

    struct Span
    {
        PlacedBooking placed;
        int begin = 0, end = 0;
    };
    QList<QList<Span>> byColumn(rooms.size());
    for (int i = 0; i < bookings.size(); ++i) {
        const ScheduleBooking &b = bookings.at(i);
        // The booking's own day decides where it shows, and the start date only stands in when
        // there is none. That lets a booking that began the evening before appear on the day it
        // belongs to.
        const QDate bookingDay = b.day.isValid() ? b.day : b.start.date();
        const auto column = columnOf.constFind(roomKey(b.room));
        if (bookingDay != day || column == columnOf.constEnd() || b.length <= 0 || !b.start.isValid())
            continue;
        // Minutes from the start of the grid, negative when earlier. With a day starting at 07:00,
        // a booking from 23:00 the evening before gives -1440 + 1380 - 420 = -480; if it lasts 600
        // minutes it ends at 120 and fills the first two hours.
        const int start = int(day.daysTo(b.start.date())) * 1440 + b.start.time().msecsSinceStartOfDay() / 60000 - dayStart;
        const int end = start + b.length;
        if (end <= 0 || start >= dayEnd)
            continue;
        Span s;
        s.begin = std::max(start, 0);
        s.end = std::min(end, dayEnd);
        s.placed.index = i;
        s.placed.column = *column;
        s.placed.continuesBefore = start < 0;
        s.placed.continuesAfter = end > dayEnd;
        // Both edges are rounded, not the length, so a booking that starts when another ends meets
        // it at the same pixel. At 20 pixels for 15 minutes, minute 20 is at pixel 27 for both.
        const int top = qRound(s.begin * pixelsPerMinute);
        const int bottom = qRound(s.end * pixelsPerMinute);
        s.placed.rect = QRect(0, top, 0, std::max(1, bottom - top));
        byColumn[*column].append(s);
    }

    QList<PlacedBooking> placed;
    for (QList<Span> &spans : byColumn) {
        // The lanes need the bookings in order of start; the stable sort keeps those with the same
        // start in the order they were given.
        std::stable_sort(spans.begin(), spans.end(), [](const Span &a, const Span &b) { return a.begin < b.begin; });
        // Overlapping bookings of a room stand side by side: each run of overlaps shares the column.
        for (qsizetype first = 0; first < spans.size();) {
            QList<int> laneEnds;
            QList<int> lanes;
            int runEnd = spans.at(first).end;
            qsizetype last = first;
            // The run goes on while a booking begins before the latest end so far, so a long
            // booking holds together later ones that do not overlap each other.
            for (; last < spans.size() && (last == first || spans.at(last).begin < runEnd); ++last) {
                const Span &s = spans.at(last);
                int lane = 0;
                // Takes the first lane that is free by the booking's start. For 0-60, 30-90 and
                // 60-120 the lanes are 0, 1 and 0, since lane 0 is free again at 60.
                while (lane < laneEnds.size() && laneEnds.at(lane) > s.begin)
                    ++lane;
                if (lane == laneEnds.size())
                    laneEnds.append(s.end);
                else
                    laneEnds[lane] = s.end;
                lanes.append(lane);
                runEnd = std::max(runEnd, s.end);
            }
            const int width = grid.columnWidth / int(laneEnds.size());
            for (qsizetype k = first; k < last; ++k) {
                PlacedBooking p = spans.at(k).placed;
                const int lane = lanes.at(k - first);
                // setLeft() moves only the left edge and so changes the width, which is why
                // setWidth() comes after it.
                p.rect.setLeft(p.column * grid.columnWidth + lane * width);
                // The last lane takes the remainder of the division: 100 pixels in three lanes are
                // 33, 33 and 34.
                p.rect.setWidth(lane == laneEnds.size() - 1 ? grid.columnWidth - lane * width : width);
                placed.append(p);
            }
            first = last;
        }
    }
    return placed;
}

DaySchedule::DaySchedule(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_day = QDate::currentDate();
}

void DaySchedule::clearRooms()
{
    m_rooms.clear();
    m_columnOfRoom.clear();
    relayout();
}

void DaySchedule::addRoom(const QString &name)
{
    m_columnOfRoom.insert(roomKey(name), int(m_rooms.size()));
    m_rooms.append(name);
    relayout();
}

void DaySchedule::setDay(const QDate &day)
{
    m_day = day;
    relayout();
}

// Seconds are dropped, as the layout counts whole minutes; an invalid time leaves the start as it
// was.
void DaySchedule::setDayStart(const QTime &start)
{
    if (start.isValid())
        m_grid.dayStart = QTime(start.hour(), start.minute());
    relayout();
}

void DaySchedule::setDayLength(int hours)
{
    if (hours >= 1 && hours <= 24)
        m_grid.dayLength = hours;
    relayout();
}

void DaySchedule::setIncrement(int minutes)
{
    if (minutes >= 1 && minutes <= 60)
        m_grid.increment = minutes;
    relayout();
}

void DaySchedule::setRowHeight(int pixels)
{
    // The floor of 8 pixels keeps the row height, by which painting and hit tests divide, away
    // from zero.
    m_grid.rowHeight = std::max(8, pixels);
    relayout();
}

void DaySchedule::setFitColumns(bool fit)
{
    m_fitColumns = fit;
    relayout();
}

// The selection goes too, because m_selectedIndex points into the list being emptied.
void DaySchedule::clearBookings()
{
    m_bookings.clear();
    m_selected = ScheduleBooking();
    m_selectedIndex = -1;
    relayout();
}

// Nothing is checked here: placeBookings() leaves out what does not fit the day or the rooms. The
// booking stays in the list, so it can still show after a later setDay() or addRoom().
void DaySchedule::addBooking(const QString &key, const QDate &day, const QString &room, const QDateTime &start, int length,
                             const QString &text, const QString &category)
{
    m_bookings.append(ScheduleBooking{key, day, room, start, length, text, category});
    relayout();
}

ScheduleBooking DaySchedule::selectedBooking() const { return m_selected; }

const QList<PlacedBooking> &DaySchedule::placedBookings() const
{
    ensureLayout();
    return m_placed;
}

// Slots are numbered along the rooms, row by row: with 3 rooms, row 2 and column 1 give 2 * 3 + 1
// = 7. Adding a room therefore renumbers the slots below the first row.
int DaySchedule::slotOf(int column, int row) const
{
    if (column < 0 || column >= m_rooms.size() || row < 0 || row >= m_grid.rows())
        return -1;
    return row * int(m_rooms.size()) + column;
}

// Undoes slotOf(): with 3 rooms, slot 7 is column 1 and row 2. A slot outside the grid emits
// nothing.
void DaySchedule::clickOnNothing(int slot)
{
    if (m_rooms.isEmpty() || slot < 0 || slot >= m_grid.rows() * m_rooms.size())
        return;
    const int column = slot % int(m_rooms.size());
    const int row = slot / int(m_rooms.size());
    Q_EMIT freeSlotPicked(m_rooms.at(column), slotStart(row));
}

void DaySchedule::setBackgroundColor(const QColor &c)
{
    m_background = c;
    viewport()->update();
}

void DaySchedule::setTimeColor(const QColor &c)
{
    m_timeColor = c;
    viewport()->update();
}

void DaySchedule::setHeaderColors(const QColor &background, const QColor &text)
{
    m_headerBackground = background;
    m_headerText = text;
    viewport()->update();
}

void DaySchedule::setCategoryColor(const QString &category, const QColor &c)
{
    m_categoryColors.insert(category.trimmed().toLower(), c);
    viewport()->update();
}

// The key is trimmed and lowered as in setCategoryColor(), or a set colour would not be found.
// Without one, the hash of the name picks from the palette, so two categories can share a colour.
QColor DaySchedule::categoryColor(const QString &category) const
{
    const QString key = category.trimmed().toLower();
    if (const auto it = m_categoryColors.constFind(key); it != m_categoryColors.constEnd())
        return *it;
    return Palette[qHash(key) % std::size(Palette)];
}

QDateTime DaySchedule::slotStart(int row) const
{
    return QDateTime(m_day, m_grid.dayStart).addSecs(qint64(row) * m_grid.increment * 60);
}

int DaySchedule::headerHeight() const { return m_grid.rowHeight + 4; }

int DaySchedule::timeWidth() const { return fontMetrics().horizontalAdvance(QStringLiteral("12:00 PM")) + 14; }

// Only marks the layout, so a long series of addBooking() calls does not place the bookings anew
// each time.
void DaySchedule::relayout()
{
    m_stale = true;
    viewport()->update();
}

void DaySchedule::ensureLayout() const
{
    if (!m_stale)
        return;
    // Cleared before the work, so that a relayout() reached while it runs marks the layout stale
    // again instead of being lost.
    m_stale = false;
    const int visibleWidth = viewport()->width() - timeWidth();
    // Fitted columns share the view but keep at least 40 pixels: 12 rooms in 400 pixels would get
    // 33 each, so they take 40 and the grid scrolls sideways.
    m_grid.columnWidth = m_fitColumns && !m_rooms.isEmpty() ? std::max(40, visibleWidth / int(m_rooms.size())) : m_baseColumnWidth;
    m_placed = placeBookings(m_rooms, m_grid, m_day, m_bookings);
    m_placedByColumn = QList<QList<int>>(m_rooms.size());
    for (int i = 0; i < m_placed.size(); ++i)
        m_placedByColumn[m_placed.at(i).column].append(i);
    updateScrollBars();
}

void DaySchedule::updateScrollBars() const
{
    const int contentWidth = int(m_rooms.size()) * m_grid.columnWidth;
    const int contentHeight = m_grid.rows() * m_grid.rowHeight;
    const int visibleWidth = std::max(0, viewport()->width() - timeWidth());
    const int visibleHeight = std::max(0, viewport()->height() - headerHeight());
    horizontalScrollBar()->setRange(0, std::max(0, contentWidth - visibleWidth));
    horizontalScrollBar()->setPageStep(visibleWidth);
    horizontalScrollBar()->setSingleStep(std::max(1, m_grid.columnWidth / 4));
    verticalScrollBar()->setRange(0, std::max(0, contentHeight - visibleHeight));
    verticalScrollBar()->setPageStep(visibleHeight);
    verticalScrollBar()->setSingleStep(m_grid.rowHeight);
}

// The layout is renewed at once, not at the next paint, so that the scroll ranges already match
// the new size.
void DaySchedule::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
    ensureLayout();
}

// Repaints the view instead of shifting its pixels, because the header and the time column must
// not move along.
void DaySchedule::scrollContentsBy(int, int) { viewport()->update(); }

// Takes off the time column and header and adds the scroll position, the reverse of the shift in
// paintEvent().
QPoint DaySchedule::toContent(const QPoint &p) const
{
    return QPoint(p.x() - timeWidth() + horizontalScrollBar()->value(), p.y() - headerHeight() + verticalScrollBar()->value());
}

// Expects a current layout and content coordinates. Returns an index into m_placed, not
// m_bookings, or -1 over a free spot.
int DaySchedule::placedAt(const QPoint &content) const
{
    if (m_grid.columnWidth <= 0 || content.x() < 0)
        return -1;
    const int column = content.x() / m_grid.columnWidth;
    if (column >= m_placedByColumn.size())
        return -1;
    for (int i : m_placedByColumn.at(column))
        if (m_placed.at(i).rect.contains(content))
            return i;
    return -1;
}

void DaySchedule::paintEvent(QPaintEvent *)
{
    ensureLayout();
    QPainter p(viewport());
    const int left = timeWidth();
    const int top = headerHeight();
    const int sx = horizontalScrollBar()->value();
    const int sy = verticalScrollBar()->value();
    const int width = viewport()->width();
    const int height = viewport()->height();
    const int rowH = m_grid.rowHeight;
    const int colW = m_grid.columnWidth;
    const int rows = m_grid.rows();
    const int columns = int(m_rooms.size());
    p.fillRect(viewport()->rect(), m_background);

    // Only the rows and rooms in view.
    const int firstRow = std::max(0, sy / rowH);
    const int lastRow = std::min(rows - 1, (sy + height - top) / rowH);
    const int firstColumn = colW > 0 ? std::max(0, sx / colW) : 0;
    const int lastColumn = colW > 0 ? std::min(columns - 1, (sx + width - left) / colW) : -1;
    const int gridRight = std::min(width, left + columns * colW - sx);
    const int gridBottom = std::min(height, top + rows * rowH - sy);

    p.save();
    p.setClipRect(QRect(left, top, width - left, height - top));
    const QColor minorLine(220, 220, 190);
    const QColor hourLine(170, 170, 140);
    // Goes one line past the last row in view, to close it. The stronger hour lines count from the
    // start of the day, so a day from 7:30 has them at the half hours.
    for (int r = firstRow; r <= lastRow + 1 && r <= rows; ++r) {
        const int minutes = r * m_grid.increment;
        p.setPen(minutes % 60 == 0 ? hourLine : minorLine);
        const int y = top + r * rowH - sy;
        p.drawLine(left, y, gridRight, y);
    }
    p.setPen(hourLine);
    for (int c = firstColumn; c <= lastColumn + 1 && c <= columns; ++c) {
        const int x = left + c * colW - sx;
        p.drawLine(x, top, x, gridBottom);
    }
    if (hasFocus() && columns > 0 && rows > 0) {
        p.setPen(QPen(Qt::darkGray, 1, Qt::DotLine));
        p.drawRect(QRect(left + m_currentColumn * colW - sx + 1, top + m_currentRow * rowH - sy + 1, colW - 3, rowH - 3));
    }
    const QRect visible(sx, sy, width - left, height - top);
    for (int c = firstColumn; c <= lastColumn; ++c) {
        for (int i : m_placedByColumn.at(c)) {
            const PlacedBooking &placed = m_placed.at(i);
            if (!placed.rect.intersects(visible))
                continue;
            const ScheduleBooking &b = m_bookings.at(placed.index);
            const QRect r = placed.rect.translated(left - sx, top - sy).adjusted(2, 1, -2, -1);
            const QColor fill = categoryColor(b.category);
            p.fillRect(r, fill);
            p.setPen(QPen(placed.index == m_selectedIndex ? QColor(Qt::black) : fill.darker(160), placed.index == m_selectedIndex ? 2 : 1));
            p.drawRect(r);
            p.setPen(Qt::black);
            // Shows the booking's full times, even when its rectangle was cut to the day.
            const QString when = timeText(b.start.time()) + QStringLiteral(" - ") + timeText(b.start.addSecs(qint64(b.length) * 60).time());
            QString label = when + u'\n' + b.text;
            if (placed.continuesBefore)
                label.prepend(QStringLiteral("\u25B2 "));
            if (placed.continuesAfter)
                label.append(QStringLiteral(" \u25BC"));
            p.drawText(r.adjusted(3, 1, -3, -1), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, label);
        }
    }
    p.restore();

    // The time column stays at the left while the rooms scroll sideways.
    p.fillRect(QRect(0, top, left, height - top), m_background.darker(106));
    p.save();
    p.setClipRect(QRect(0, top, left, height - top));
    for (int r = firstRow; r <= lastRow; ++r) {
        const QTime t = m_grid.dayStart.addSecs(r * m_grid.increment * 60);
        QFont f = font();
        f.setBold(r * m_grid.increment % 60 == 0);
        p.setFont(f);
        p.setPen(m_timeColor);
        p.drawText(QRect(2, top + r * rowH - sy, left - 8, rowH), Qt::AlignRight | Qt::AlignVCenter, timeText(t));
    }
    p.restore();

    // The room headers stay at the top while the day scrolls down.
    p.fillRect(QRect(0, 0, width, top), m_headerBackground);
    p.save();
    p.setClipRect(QRect(left, 0, width - left, top));
    p.setPen(m_headerText);
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    for (int c = firstColumn; c <= lastColumn; ++c) {
        const QRect r(left + c * colW - sx, 0, colW, top);
        p.drawText(r.adjusted(3, 0, -3, 0), Qt::AlignCenter, fontMetrics().elidedText(m_rooms.at(c), Qt::ElideRight, colW - 6));
        p.drawLine(r.right(), 2, r.right(), top - 3);
    }
    p.restore();
}

void DaySchedule::mousePressEvent(QMouseEvent *event)
{
    ensureLayout();
    const QPoint pos = event->position().toPoint();
    // A press on the header or the time column does nothing. This also keeps the content
    // coordinates from going negative.
    if (pos.x() < timeWidth() || pos.y() < headerHeight() || m_grid.columnWidth <= 0 || m_grid.rowHeight <= 0)
        return;
    const QPoint content = toContent(pos);
    const int column = content.x() / m_grid.columnWidth;
    const int row = content.y() / m_grid.rowHeight;
    if (column >= m_rooms.size() || row >= m_grid.rows())
        return;
    // Right counts as 2, middle as 4 and any other button as 1; the modifiers add up in `shift`,
    // so Shift with Ctrl is 3.
    const int button = event->button() == Qt::RightButton ? 2 : event->button() == Qt::MiddleButton ? 4 : 1;
    int shift = 0;
    if (event->modifiers() & Qt::ShiftModifier)
        shift |= 1;
    if (event->modifiers() & Qt::ControlModifier)
        shift |= 2;
    if (event->modifiers() & Qt::AltModifier)
        shift |= 4;
    pick(placedAt(content), column, row, button, shift);
}

// The selection is stored before the signals go out, so a handler that calls selectedBooking()
// gets the new one. Click is sent for free slots too, bookingPicked only over a booking and after
// Click.
void DaySchedule::pick(int placedIndex, int column, int row, int button, int shift)
{
    m_currentColumn = column;
    m_currentRow = row;
    m_selectedIndex = placedIndex >= 0 ? m_placed.at(placedIndex).index : -1;
    // A free slot is stored as a booking of length 0 with the slot's room and start time, so
    // selectedBooking() still tells where the user pointed.
    if (placedIndex >= 0)
        m_selected = m_bookings.at(m_placed.at(placedIndex).index);
    else
        m_selected = ScheduleBooking{QString(), m_day, m_rooms.at(column), slotStart(row), 0, QString(), QString()};
    viewport()->update();
    Q_EMIT Click(slotOf(column, row), button, shift);
    if (placedIndex >= 0)
        Q_EMIT bookingPicked(m_placed.at(placedIndex).index);
}

// Moves only the dotted frame; the selection stays until pick(). Steps past an edge stop at it.
// The scrolling needs a current column width, so the layout must be up to date.
void DaySchedule::moveCurrent(int column, int row)
{
    if (m_rooms.isEmpty() || m_grid.rows() == 0)
        return;
    m_currentColumn = std::clamp(column, 0, int(m_rooms.size()) - 1);
    m_currentRow = std::clamp(row, 0, m_grid.rows() - 1);
    ensureVisible(QRect(m_currentColumn * m_grid.columnWidth, m_currentRow * m_grid.rowHeight, m_grid.columnWidth, m_grid.rowHeight));
    viewport()->update();
}

// Scrolls no further than needed. QRect::right() is the last pixel inside, hence the + 1: a right
// edge at 399 in a view of 250 gives 150, and the view shows 150 to 399.
void DaySchedule::ensureVisible(const QRect &r)
{
    const int visibleWidth = viewport()->width() - timeWidth();
    const int visibleHeight = viewport()->height() - headerHeight();
    QScrollBar *h = horizontalScrollBar();
    QScrollBar *v = verticalScrollBar();
    if (r.left() < h->value())
        h->setValue(r.left());
    else if (r.right() > h->value() + visibleWidth)
        h->setValue(r.right() - visibleWidth + 1);
    if (r.top() < v->value())
        v->setValue(r.top());
    else if (r.bottom() > v->value() + visibleHeight)
        v->setValue(r.bottom() - visibleHeight + 1);
}

void DaySchedule::keyPressEvent(QKeyEvent *event)
{
    ensureLayout();
    // Rooms or rows may have gone since the last move. The inner max() gives an upper bound of 0
    // for an empty grid, as std::clamp() must not get one below the lower.
    m_currentColumn = std::clamp(m_currentColumn, 0, std::max(0, int(m_rooms.size()) - 1));
    m_currentRow = std::clamp(m_currentRow, 0, std::max(0, m_grid.rows() - 1));
    const int pageRows = std::max(1, (viewport()->height() - headerHeight()) / m_grid.rowHeight);
    switch (event->key()) {
    case Qt::Key_Left: moveCurrent(m_currentColumn - 1, m_currentRow); break;
    case Qt::Key_Right: moveCurrent(m_currentColumn + 1, m_currentRow); break;
    case Qt::Key_Up: moveCurrent(m_currentColumn, m_currentRow - 1); break;
    case Qt::Key_Down: moveCurrent(m_currentColumn, m_currentRow + 1); break;
    case Qt::Key_PageUp: moveCurrent(m_currentColumn, m_currentRow - pageRows); break;
    case Qt::Key_PageDown: moveCurrent(m_currentColumn, m_currentRow + pageRows); break;
    case Qt::Key_Home: moveCurrent(m_currentColumn, 0); break;
    case Qt::Key_End: moveCurrent(m_currentColumn, m_grid.rows() - 1); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (!m_rooms.isEmpty() && m_grid.rows() > 0) {
            const QPoint centre(m_currentColumn * m_grid.columnWidth + m_grid.columnWidth / 2,
                                m_currentRow * m_grid.rowHeight + m_grid.rowHeight / 2);
            // Goes by the row's middle and ignores x, so a booking in any lane counts; of several,
            // the first by start is taken. It is then picked as a left click without modifiers.
            int found = -1;
            for (int i : m_placedByColumn.at(m_currentColumn))
                if (m_placed.at(i).rect.top() <= centre.y() && m_placed.at(i).rect.bottom() >= centre.y()) {
                    found = i;
                    break;
                }
            pick(found, m_currentColumn, m_currentRow, 1, 0);
        }
        break;
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    event->accept();
}

// Writes the layout as text: the grid, then each room with its bookings in placed order. The
// rectangles do not include the scroll position.
QString DaySchedule::layoutText() const
{
    ensureLayout();
    QStringList lines;
    lines << QStringLiteral("day %1 from %2 for %3 h by %4 min: %5 rows of %6 px")
                 .arg(m_day.toString(Qt::ISODate), timeText(m_grid.dayStart))
                 .arg(m_grid.dayLength)
                 .arg(m_grid.increment)
                 .arg(m_grid.rows())
                 .arg(m_grid.rowHeight);
    for (int c = 0; c < m_rooms.size(); ++c) {
        lines << QStringLiteral("room %1 \"%2\" x %3 width %4").arg(c).arg(m_rooms.at(c)).arg(c * m_grid.columnWidth).arg(m_grid.columnWidth);
        for (int i : m_placedByColumn.value(c)) {
            const PlacedBooking &placed = m_placed.at(i);
            const ScheduleBooking &b = m_bookings.at(placed.index);
            lines << QStringLiteral("  %1-%2 [%3,%4 %5x%6]%7%8 %9: %10")
                         .arg(timeText(b.start.time()), timeText(b.start.addSecs(qint64(b.length) * 60).time()))
                         .arg(placed.rect.x())
                         .arg(placed.rect.y())
                         .arg(placed.rect.width())
                         .arg(placed.rect.height())
                         .arg(placed.continuesBefore ? QStringLiteral(" from before") : QString(),
                              placed.continuesAfter ? QStringLiteral(" runs past the day") : QString(), b.category, b.text);
        }
    }
    // A booking is placed at most once, so the difference is what placeBookings() left out:
    // another day, an unknown room, an invalid start, a length of 0 or less, or times outside the
    // grid.
    const qsizetype off = m_bookings.size() - m_placed.size();
    if (off > 0)
        lines << QStringLiteral("%1 booking(s) not on the day").arg(off);
    return lines.join(u'\n') + u'\n';
}

} // namespace controls
