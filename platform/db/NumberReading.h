#pragma once

#include <QString>
#include <QStringView>
#include <QVariant>
#include <limits>
#include <optional>

// The one reader of the numbers people type, grids hold and screens send to the database's procedures.
// A number is written plainly: an optional sign, digits (grouped by commas in threes, "1,000,000", or not
// grouped at all), an optional point and decimals. An exponent ("1e5"), a name ("inf", "NaN") or any
// other form is not a number.
namespace db::number {

// True for a value held as a number type (integers of any width, floats), not for numeric text.
bool isNumberType(const QVariant &v);

// The number a text begins with, blanks before it skipped; 0 when it begins with none: "12.5 kg" is
// 12.5, "1,000" is 1000, "1,5" is 1, "1e5" is 1, "abc" and "" are 0.
double leading(QStringView text);

// The whole text, blanks around it allowed, as a number; nothing when it is empty or holds anything
// else: "1,000.50" is 1000.5, "12.5 kg", "1e5", "inf" and "1,0" are nothing.
std::optional<double> whole(QStringView text);

// What a column takes. Quantities and readings are kept within what an amount of money can carry, so
// that a quantity times a price never leaves the money columns.
struct Range
{
    double lowest;
    double highest;
};

// The largest whole amount the money columns hold on every engine.
inline constexpr double MoneyLimit = 922337203685477;
inline constexpr Range Money{-MoneyLimit, MoneyLimit};
// A quantity, reading or count moved to or charged from the patient.
inline constexpr Range Quantity{0, MoneyLimit};
// A quantity that counter-entries carry with a sign.
inline constexpr Range SignedQuantity{-MoneyLimit, MoneyLimit};

inline constexpr qint64 IntegerLowest = std::numeric_limits<qint32>::min();
inline constexpr qint64 IntegerHighest = std::numeric_limits<qint32>::max();

// A value handed to a procedure for a column: a number, or text holding one as above. Null and blank
// text are nothing (the column's Null). Anything else fails the call with a DbError whose message names
// `what` and the value as given: 'The quantity "abc" is not a number.' (code 22018), 'The quantity
// "-5" cannot be negative.' or 'The amount "1e+20" is out of range (-922337203685477 to
// 922337203685477).' (code 22003).
std::optional<double> argument(const QVariant &value, const QString &what, const Range &range);

// The same for a whole-number column (its range `lowest` to `highest`), read exactly:
// 'The length of the operation "12.5" is not a whole number.' (code 22018).
std::optional<qint64> wholeArgument(const QVariant &value, const QString &what, qint64 lowest = IntegerLowest,
                                    qint64 highest = IntegerHighest);

} // namespace db::number
