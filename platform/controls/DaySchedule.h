#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTime>

namespace controls {

// One operation on the day: where, when, for how long, and what it says.
struct ScheduleBooking
{
    QString key;
    QDate day;
    QString room;
    QDateTime start;
    int length = 0; // minutes
    QString text;
    QString category;
};

// Where a booking stands on the grid, in content pixels (the room headers and the time column not
// counted). A booking that began before the day or runs past its end is cut at the edge and says so.
struct PlacedBooking
{
    int index = -1; // into the bookings as added
    int column = -1;
    QRect rect;
    bool continuesBefore = false;
    bool continuesAfter = false;
};

// The grid's geometry: rooms as columns of one width, the day as rows of one increment each.
struct DayGrid
{
    QTime dayStart{7, 0};
    int dayLength = 12; // hours
    int increment = 15; // minutes
    int columnWidth = 140;
    int rowHeight = 23;

    int rows() const;
    // The row that holds this many minutes after the day's start; -1 outside the day.
    int rowAt(int minutes) const;
};

// Places the bookings of `day` on the grid. Bookings of another day, of a room not among `rooms`, of no
// length or wholly outside the day are left off. Bookings of one room that overlap in time share its
// column side by side.
QList<PlacedBooking> placeBookings(const QStringList &rooms, const DayGrid &grid, const QDate &day,
                                   const QList<ScheduleBooking> &bookings);

// The day of the operating rooms: rooms as columns, the time of day down the side, each booking placed
// at its start for its length with its text in its category's colour. Read-only: bookings change only
// through the screens that own them. Only the visible part is painted, so a full day of many rooms
// stays smooth. Mouse and keys pick bookings and free slots.
class DaySchedule : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit DaySchedule(QWidget *parent = nullptr);

    // Rooms.
    void clearRooms();
    void addRoom(const QString &name);
    int roomCount() const { return m_rooms.size(); }
    const QStringList &rooms() const { return m_rooms; }

    // The day and its parameters.
    void setDay(const QDate &day);
    QDate day() const { return m_day; }
    void setDayStart(const QTime &start);
    QTime dayStart() const { return m_grid.dayStart; }
    void setDayLength(int hours);
    int dayLength() const { return m_grid.dayLength; }
    void setIncrement(int minutes);
    int increment() const { return m_grid.increment; }
    void setRowHeight(int pixels);
    // On: the rooms share the visible width; off: each keeps its own width and the day scrolls sideways.
    void setFitColumns(bool fit);
    bool fitColumns() const { return m_fitColumns; }

    // Bookings.
    void clearBookings();
    void addBooking(const QString &key, const QDate &day, const QString &room, const QDateTime &start, int length,
                    const QString &text, const QString &category);
    int bookingCount() const { return m_bookings.size(); }
    const QList<ScheduleBooking> &bookings() const { return m_bookings; }
    // The bookings laid out on the shown day (those of other days or rooms, or outside it, left off).
    const QList<PlacedBooking> &placedBookings() const;

    // The booking last picked; on a free slot, its room, day and start with no text and no length.
    ScheduleBooking selectedBooking() const;
    // Hands back the first value of a Click that fell on no booking: the free slot it names is
    // picked (freeSlotPicked). A value that names no slot is ignored.
    void clickOnNothing(int slot);

    // Colours: the day's background, the times down the side, the room headers and their text, and the
    // colour of a category's bookings (others get one of a few soft colours of their own).
    void setBackgroundColor(const QColor &c);
    void setTimeColor(const QColor &c);
    void setHeaderColors(const QColor &background, const QColor &text);
    void setCategoryColor(const QString &category, const QColor &c);

    // The laid-out day as text, one line per room and per placed booking, for checking what is drawn.
    QString layoutText() const;
    // The slot code of a room and row, as Click carries it; -1 when either is out of range.
    int slotOf(int column, int row) const;

Q_SIGNALS:
    // A click (or Enter) on the day: the slot under it, the mouse button (1 left, 2 right, 4 middle)
    // and the keys held (1 Shift, 2 Ctrl, 4 Alt). selectedBooking() is already the booking picked.
    void Click(int slot, int button, int shift);
    void bookingPicked(int index);
    void freeSlotPicked(const QString &room, const QDateTime &start);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // Marks the layout stale; it is worked out again when next needed, so that filling a day lays it
    // out once.
    void relayout();
    void ensureLayout() const;
    void updateScrollBars() const;
    int headerHeight() const;
    int timeWidth() const;
    // Content pixels of a viewport point; the header and time column are outside the content.
    QPoint toContent(const QPoint &viewportPoint) const;
    int placedAt(const QPoint &content) const;
    void pick(int placedIndex, int column, int row, int button, int shift);
    void moveCurrent(int column, int row);
    void ensureVisible(const QRect &content);
    QColor categoryColor(const QString &category) const;
    QDateTime slotStart(int row) const;

    QStringList m_rooms;
    QHash<QString, int> m_columnOfRoom; // by name folded to lower case
    QList<ScheduleBooking> m_bookings;
    mutable QList<PlacedBooking> m_placed;
    mutable QList<QList<int>> m_placedByColumn; // indexes into m_placed
    mutable bool m_stale = true;
    QDate m_day;
    mutable DayGrid m_grid;
    bool m_fitColumns = false;
    int m_baseColumnWidth = 140;

    int m_currentColumn = 0;
    int m_currentRow = 0;
    int m_selectedIndex = -1; // into m_bookings
    ScheduleBooking m_selected;

    QColor m_background{255, 255, 224};
    QColor m_timeColor{0, 0, 255};
    QColor m_headerBackground{0, 0, 255};
    QColor m_headerText{255, 255, 255};
    QHash<QString, QColor> m_categoryColors;
};

} // namespace controls
