/*
 * Implements a date or time picker that can be blank by reserving its minimum value as the "not
 * entered" mark. Reading, stepping, typing and clearing all turn on isEntered, which compares
 * against that mark. A blank picker takes its first value from the reference moment kept by clear,
 * or from the current clock when that is invalid.
 */
#include "OptionalPicker.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>

namespace operative_record {

namespace {

// The picker's lowest value stands for "not entered"; no operation is recorded on it.
const QDateTime NotEntered(QDate(1752, 9, 14), QTime(0, 0));
// The day a time picker keeps its entered times on, so that midnight is a time like any other.
const QDate TimeDay(2000, 1, 1);

} // namespace

OptionalPicker::OptionalPicker(Kind kind, const QString &name, QWidget *parent) : QDateTimeEdit(parent), m_kind(kind)
{
    setObjectName(name);
    setDisplayFormat(kind == Kind::Date ? QStringLiteral("MM/dd/yyyy") : QStringLiteral("hh:mm:ss AP"));
    setCalendarPopup(kind == Kind::Date);
    setMinimumDateTime(NotEntered);
    // Qt shows this text while the value is the minimum; an empty string would switch the feature
    // off, hence the single space.
    setSpecialValueText(QStringLiteral(" "));
    setDateTime(NotEntered);
}

bool OptionalPicker::isEntered() const
{
    return dateTime() != NotEntered;
}

void OptionalPicker::clear(const QDateTime &reference)
{
    m_reference = reference;
    setDateTime(NotEntered);
}

void OptionalPicker::enter(const QDate &date)
{
    if (date.isValid())
        setDateTime(QDateTime(date, QTime(0, 0)));
}

void OptionalPicker::enter(const QTime &time)
{
    // An invalid time leaves the picker as it was. Midnight is stored as 2000-01-01 00:00, which
    // differs from the blank mark.
    if (time.isValid())
        setDateTime(QDateTime(TimeDay, time));
}

QDate OptionalPicker::enteredDate() const
{
    return isEntered() ? date() : QDate();
}

QTime OptionalPicker::enteredTime() const
{
    return isEntered() ? time() : QTime();
}

void OptionalPicker::startFromReference()
{
    const QDateTime from = m_reference.isValid() ? m_reference : QDateTime::currentDateTime();
    if (m_kind == Kind::Date)
        enter(from.date());
    else
        enter(from.time());
    setCurrentSectionIndex(0);
}

// A blank picker steps either way: to the reference moment.
QAbstractSpinBox::StepEnabled OptionalPicker::stepEnabled() const
{
    return isEntered() ? QDateTimeEdit::stepEnabled() : StepEnabled(StepUpEnabled | StepDownEnabled);
}

void OptionalPicker::stepBy(int steps)
{
    // The first step only fills in the reference: with 14:05 as reference, one step up shows 02:05
    // PM, not 03:05 PM.
    if (!isEntered()) {
        startFromReference();
        return;
    }
    QDateTimeEdit::stepBy(steps);
}

void OptionalPicker::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete && isEntered() && lineEdit()->selectedText() == lineEdit()->text()) {
        clear(m_reference);
        return;
    }
    // The reference fills the picker and the first section becomes current, then the base class
    // receives the digit as an edit of that section.
    if (!isEntered() && event->text().size() == 1 && event->text().at(0).isDigit())
        startFromReference();
    QDateTimeEdit::keyPressEvent(event);
}

void OptionalPicker::mousePressEvent(QMouseEvent *event)
{
    // Read before the base class handles the press, which can open the calendar. A time picker has
    // no calendar widget, so the test below skips it.
    const bool entered = isEntered();
    QDateTimeEdit::mousePressEvent(event);
    if (!entered && calendarWidget()) {
        const QDate page = (m_reference.isValid() ? m_reference : QDateTime::currentDateTime()).date();
        calendarWidget()->setCurrentPage(page.year(), page.month());
    }
}

} // namespace operative_record
