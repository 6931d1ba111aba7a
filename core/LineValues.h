#pragma once

#include <QString>

namespace core {

// The quantity and amount of one line of a request, an assessment or a charge slip, as its save reads them.
struct LineValues
{
    double quantity = 0;
    double amount = 0;
};

// The line's cells as a save may store them: a quantity above 0 and an amount of 0 or more, each a plain
// number (an exponent, letters or an empty cell are no number, and nothing is read by its first digits).
// Anything else throws db::DbError naming the line (`line`: its description, or its code), before the
// save writes anything: 'The line "Cefazolin" has no quantity.', 'The quantity "1e308" of the line
// "Cefazolin" is not a number.', 'The quantity "0" of the line "Cefazolin" is not above zero.', 'The amount
// "-5" of the line "Cefazolin" cannot be negative.'
LineValues CheckedLineValues(const QString &quantity, const QString &amount, const QString &line);

// The name a line goes by in those messages: its description, else its code.
inline QString LineName(const QString &description, const QString &code)
{
    return description.trimmed().isEmpty() ? code.trimmed() : description.trimmed();
}

} // namespace core
