#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <stdexcept>

class QWidget;

namespace charges {

class ChargeEntryGrid;

// A value of the line that must be a number is not one: the entry refuses the line with `text`.
class LineRefused : public std::runtime_error
{
public:
    explicit LineRefused(const QString &text)
        : std::runtime_error(text.toStdString())
        , m_text(text)
    {
    }
    const QString &text() const { return m_text; }

private:
    QString m_text;
};

// The price adjustments of an operating-room procedure line: the after-time mark-up, the mark-up the
// user chooses and the second-operation discount, each on one line of the entry grid. A value that
// must be a number and is not throws LineRefused; a database failure throws db::DbError.
class PriceAdjustments
{
public:
    using Clock = std::function<QDateTime()>;

    // `admission` gives the admission the screen posts to.
    PriceAdjustments(ChargeEntryGrid &entry, QWidget *parent, std::function<QString()> admission);

    // The server's clock; by default the database server's, read afresh at each call.
    void setServerClock(Clock clock) { m_clock = std::move(clock); }

    // How the line's quantity reads where it must be a number: a new line's empty quantity counts as 0,
    // or it refuses the line like any other text that is no number.
    enum class EmptyQuantity { Refuses, CountsAsZero };

    void ApplyAfterTimeMarkUp(int row, EmptyQuantity emptyQuantity = EmptyQuantity::Refuses);
    // True when the server's hour is in the STAT window of the nursing settings; a window that is not
    // configured says so and gives false.
    bool IsWithinStatTimeFrame();
    void ApplyMarkUpChoice(int row);
    void AskSecondOperation(int row);
    // True when a second operation stands posted, and not revoked, for the admission.
    bool HasSecondOperationCharge() const;

private:
    ChargeEntryGrid &m_entry;
    QWidget *m_parent;
    std::function<QString()> m_admission;
    Clock m_clock;
};

// "###00.00": two decimals and at least two integer digits (5 is "05.00", 1234.5 is "1234.50").
QString twoDigitMoney(double value);
// The whole text as a number, or LineRefused with the text the refusal shows.
double requireNumber(const QString &text, const QString &refusal);

extern const QString UnitPriceNotANumber;
extern const QString QuantityNotANumber;
// The refusals of a typed amount or unit price below zero, where a zero is allowed.
extern const QString AmountBelowZero;
extern const QString UnitPriceBelowZero;

} // namespace charges
