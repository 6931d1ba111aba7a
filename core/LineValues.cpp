/*
 * Turns the quantity and amount cells of a line into numbers, or throws at the first rule one of
 * them breaks, so a caller that gets a LineValues has both within range.
 */
#include "LineValues.h"

#include "DbError.h"
#include "NumberReading.h"

#include <cmath>

namespace core {

namespace {

// The tests go from text to size, and the message names the first that fails; only the one for
// zero depends on the caller.
double lineNumber(const QString &cell, const QString &what, const QString &line, bool zeroAllowed)
{
    const QString given = cell.trimmed();
    if (given.isEmpty())
        throw db::DbError(QStringLiteral("The line \"%1\" has no %2.").arg(line, what), QStringLiteral("23502"));
    const std::optional<double> n = db::number::whole(given);
    if (!n)
        throw db::DbError(QStringLiteral("The %1 \"%2\" of the line \"%3\" is not a number.").arg(what, given, line),
                          QStringLiteral("22018"));
    if (*n < 0)
        throw db::DbError(QStringLiteral("The %1 \"%2\" of the line \"%3\" cannot be negative.").arg(what, given, line),
                          QStringLiteral("22003"));
    // The limit itself is still accepted.
    if (*n > db::number::MoneyLimit)
        throw db::DbError(QStringLiteral("The %1 \"%2\" of the line \"%3\" is out of range.").arg(what, given, line),
                          QStringLiteral("22003"));
    if (*n == 0 && !zeroAllowed)
        throw db::DbError(QStringLiteral("The %1 \"%2\" of the line \"%3\" is not above zero.").arg(what, given, line),
                          QStringLiteral("22003"));
    return *n;
}

} // namespace

LineValues CheckedLineValues(const QString &quantity, const QString &amount, const QString &line)
{
    // Braces evaluate left to right, so a line with two bad cells reports its quantity.
    return {lineNumber(quantity, QStringLiteral("quantity"), line, false),
            lineNumber(amount, QStringLiteral("amount"), line, true)};
}

} // namespace core
