#pragma once

#include <QDateTimeEdit>

namespace operative_record {

// A date or a time-of-day picker that may hold no value: "not entered" shows blank and gives an invalid
// date or time, so a moment nobody recorded is not taken for the clock's. The first step, typed digit or
// calendar page starts from the reference moment that `clear` was given; Delete with the whole value
// selected makes it not entered again.
class OptionalPicker : public QDateTimeEdit
{
    Q_OBJECT

public:
    enum class Kind { Date, Time };

    OptionalPicker(Kind kind, const QString &name, QWidget *parent);

    Kind kind() const { return m_kind; }
    bool isEntered() const;
    // Not entered; `reference` is where the user's first change starts.
    void clear(const QDateTime &reference);
    void enter(const QDate &date);
    void enter(const QTime &time);
    // The value entered, invalid while not entered.
    QDate enteredDate() const;
    QTime enteredTime() const;

protected:
    StepEnabled stepEnabled() const override;
    void stepBy(int steps) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void startFromReference();

    Kind m_kind;
    QDateTime m_reference;
};

} // namespace operative_record
