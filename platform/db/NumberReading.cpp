/*
 * Turns typed text and variant values into numbers, or into DbErrors worded for the user. One
 * scanner, `find`, splits a text into sign, integer digits and decimals; `leading` takes whatever
 * it finds at the start, while the stricter readers go through `findWhole` and want the trimmed
 * text used up. The double readers convert the pieces with `valueOf`, whereas `wholeArgument`
 * parses the digits as a 64-bit integer, so that large whole numbers don't lose their last digits
 * in a double. No state is kept between calls.
 */
#include "NumberReading.h"

#include "DbError.h"

#include <QLocale>
#include <cmath>

namespace db::number {

namespace {

bool isDigit(QChar c)
{
    // QChar::isDigit would also accept the decimal digits of other scripts.
    return c >= u'0' && c <= u'9';
}

// A number in the plain form found at `from`: where it ends, and its digits without grouping.
struct Found
{
    qsizetype end = -1; // -1: no number there
    bool negative = false;
    QString integer;  // digits before the point, "" when none
    QString decimals; // digits after it
};

Found find(QStringView t, qsizetype i)
{
    Found f;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        f.negative = t[i++] == u'-';
    const qsizetype first = i;
    while (i < t.size() && isDigit(t[i]))
        f.integer += t[i++];
    // Groups of three after commas, behind a first group of one to three digits: "1,000,000".
    if (i - first >= 1 && i - first <= 3)
        while (i + 3 < t.size() && t[i] == u',' && isDigit(t[i + 1]) && isDigit(t[i + 2]) && isDigit(t[i + 3])
               && (i + 4 == t.size() || !isDigit(t[i + 4]))) {
            // The look-ahead has seen exactly three digits behind the comma. "1,0000" therefore
            // stops after the 1 with the comma unread, which `leading` gives as 1 and `findWhole`
            // refuses.
            f.integer += t.mid(i + 1, 3);
            i += 4;
        }
    if (i < t.size() && t[i] == u'.') {
        // The point is consumed when digits stand on at least one side of it: "5." and ".5" are
        // numbers, a lone "." is not.
        qsizetype j = i + 1;
        while (j < t.size() && isDigit(t[j]))
            f.decimals += t[j++];
        if (!f.integer.isEmpty() || !f.decimals.isEmpty())
            i = j;
    }
    if (f.integer.isEmpty() && f.decimals.isEmpty())
        return {};
    f.end = i;
    return f;
}

double valueOf(const Found &f)
{
    // A missing integer part becomes "0", so ".5" is converted as "0.5".
    const QString plain = (f.integer.isEmpty() ? QStringLiteral("0") : f.integer)
                          + (f.decimals.isEmpty() ? QString() : u'.' + f.decimals);
    bool ok = false;
    double value = QLocale::c().toDouble(plain, &ok);
    // Infinity keeps an overlong number apart from a malformed one: `whole` refuses it, and
    // `argument` reports it as out of range instead of as not a number.
    if (!ok) // more digits than a double holds
        value = std::numeric_limits<double>::infinity();
    return f.negative ? -value : value;
}

std::optional<Found> findWhole(QStringView text)
{
    const QStringView t = text.trimmed();
    const Found f = find(t, 0);
    // An `end` of -1 never equals a size, so an empty text gives nothing here too.
    if (f.end != t.size())
        return std::nullopt;
    return f;
}

QString bound(double value)
{
    return QString::number(value, 'f', 0);
}

DbError notANumber(const QString &what, const QString &given)
{
    // The two-argument form of arg fills both places in one pass, so a "%2" typed by the user is
    // not taken for a place marker.
    return DbError(QStringLiteral("The %1 \"%2\" is not a number.").arg(what, given), QStringLiteral("22018"));
}

DbError notWhole(const QString &what, const QString &given)
{
    return DbError(QStringLiteral("The %1 \"%2\" is not a whole number.").arg(what, given), QStringLiteral("22018"));
}

DbError outOfRange(const QString &what, const QString &given, bool negative, const QString &lowest,
                   const QString &highest)
{
    // The plainer wording fits only where zero is the lowest value; -5 against a lowest of -3 gets
    // the message with both bounds.
    if (negative && lowest == u"0")
        return DbError(QStringLiteral("The %1 \"%2\" cannot be negative.").arg(what, given), QStringLiteral("22003"));
    return DbError(QStringLiteral("The %1 \"%2\" is out of range (%3 to %4).").arg(what, given, lowest, highest),
                   QStringLiteral("22003"));
}

bool isWholeNumberType(const QVariant &v)
{
    return isNumberType(v) && v.typeId() != QMetaType::Double && v.typeId() != QMetaType::Float;
}

// The value as the message shows it.
QString given(const QVariant &v)
{
    // Seventeen significant digits tell any two doubles apart, and large values stay short: 1e20
    // shows as "1e+20".
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return QString::number(v.toDouble(), 'g', 17);
    return v.toString().trimmed();
}

} // namespace

bool isNumberType(const QVariant &v)
{
    // Bool is not among these types, so `argument` reads it as the text "true" or "false" and
    // refuses it.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

double leading(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    const Found f = find(text, i);
    return f.end < 0 ? 0 : valueOf(f);
}

std::optional<double> whole(QStringView text)
{
    const std::optional<Found> f = findWhole(text);
    if (!f)
        return std::nullopt;
    const double value = valueOf(*f);
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> argument(const QVariant &value, const QString &what, const Range &range)
{
    if (value.isNull())
        return std::nullopt;
    double n = 0;
    if (isNumberType(value)) {
        n = value.toDouble();
        if (!std::isfinite(n))
            throw notANumber(what, given(value));
    } else {
        const QString text = value.toString();
        if (text.trimmed().isEmpty())
            return std::nullopt;
        const std::optional<Found> f = findWhole(text);
        if (!f)
            throw notANumber(what, given(value));
        n = valueOf(*f);
    }
    // `n < range.lowest` serves as the negative flag: with a lowest value of 0, being below it and
    // being negative are the same.
    if (!(n >= range.lowest && n <= range.highest))
        throw outOfRange(what, given(value), n < range.lowest, bound(range.lowest), bound(range.highest));
    return n;
}

std::optional<qint64> wholeArgument(const QVariant &value, const QString &what, qint64 lowest, qint64 highest)
{
    if (value.isNull())
        return std::nullopt;
    const QString shown = given(value);
    const auto refuse = [&](bool negative) {
        return outOfRange(what, shown, negative, QString::number(lowest), QString::number(highest));
    };
    const auto inRange = [&](qint64 n) {
        if (n < lowest || n > highest)
            throw refuse(n < 0);
        return n;
    };
    if (isWholeNumberType(value)) {
        // Tested before toLongLong, because an unsigned value above the signed 64-bit maximum has
        // no counterpart there.
        if (value.typeId() == QMetaType::ULongLong && value.toULongLong() > quint64(highest))
            throw refuse(false);
        return inRange(value.toLongLong());
    }
    if (isNumberType(value)) {
        const double d = value.toDouble();
        if (!std::isfinite(d))
            throw notANumber(what, shown);
        // The range comes before wholeness, so -0.5 against a lowest of 0 is reported as negative,
        // not as a fraction.
        if (!(d >= double(lowest) && d <= double(highest)))
            throw refuse(d < 0);
        if (d != std::trunc(d))
            throw notWhole(what, shown);
        return inRange(qint64(d));
    }
    const QString text = value.toString();
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<Found> f = findWhole(text);
    if (!f)
        throw notANumber(what, shown);
    // Decimals are allowed as long as they are zeros: "12.00" is 12, "12.5" is refused.
    for (QChar c : f->decimals)
        if (c != u'0')
            throw notWhole(what, shown);
    QString digits = f->integer;
    // The last digit is kept, so "007" becomes "7" and "000" becomes "0".
    while (digits.size() > 1 && digits.startsWith(u'0'))
        digits.remove(0, 1);
    // A text such as ".0" has decimals but no integer digits.
    if (digits.isEmpty())
        digits = QStringLiteral("0");
    bool ok = false;
    // The sign goes in before parsing because the lowest 64-bit value has no positive counterpart.
    const qint64 n = (f->negative ? u'-' + digits : digits).toLongLong(&ok);
    if (!ok) // beyond 64 bits
        throw refuse(f->negative);
    return inRange(n);
}

} // namespace db::number
