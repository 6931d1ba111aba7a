#pragma once

#include <QString>

#include <array>
#include <initializer_list>
#include <span>

class QDateTimeEdit;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

// The fields and rows the schedule entries share: the day board's two booking panels, the confirmation
// of a pending request and the edit of a confirmed schedule.
namespace scheduling {

// The hours from a new start to its end: two at the XZ client, one elsewhere.
int defaultHours();

// A caption, named when `name` is given.
QLabel *entryLabel(QWidget *parent, const QString &text, const QString &name = {});

// The framed value labels lblRequest_0 onward, each at least `minimumWidth` wide.
void createRequestLabels(QWidget *parent, std::span<QLabel *> labels, int minimumWidth);

// The start and the end, dtpTime_0 and dtpTime_1; `roomy` widens them to hold the whole text.
void createTimePickers(QWidget *parent, std::array<QDateTimeEdit *, 2> &times, bool roomy);

// A panel laid over the day board's bookings.
void layOverBoard(QGroupBox &panel, const QString &name, const QString &title);

// After the start (0) or the end (1) changed, unless the entry is being filled: a new start moves the
// end the default hours on; an end less than a minute after the start says "Invalid Ending Time.",
// any other end puts the minutes into `length`.
void timeChanged(QWidget *parent, int index, const std::array<QDateTimeEdit *, 2> &times, QLabel &length, bool &filling);

// The buttons at the right of their row.
QHBoxLayout *buttonRow(std::initializer_list<QPushButton *> buttons);

// The rows of an entry, each a caption, its field and, when given, its picker button.
class EntryRows
{
public:
    explicit EntryRows(QGridLayout *grid) : m_grid(grid) {}

    void add(QWidget *caption, QWidget *field, QWidget *picker = nullptr);
    // A widget or the buttonRow across the three columns.
    void addAcross(QWidget *widget);
    void addButtons(std::initializer_list<QPushButton *> buttons);
    int rows() const { return m_row; }

private:
    QGridLayout *m_grid;
    int m_row = 0;
};

} // namespace scheduling
