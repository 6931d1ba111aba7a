/*
 * Turns loosely typed values into fixed types, with "nothing" rather than a default for what does
 * not fit. The numeric reading is shared: the Boolean and the 16-bit conversions both go through
 * it, so numeric text counts for them too.
 */
#include "ValueConversion.h"

#include "NumberReading.h"
#include "ResultSet.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace convert {

bool isNumeric(const QVariant &v)
{
    return db::number::isNumberType(v);
}

std::optional<bool> boolean(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    // Numeric text is settled here, before the words: "0" gives false and " 2.5 " gives true.
    if (const std::optional<double> n = number(v))
        return *n != 0;
    const QString s = v.toString().trimmed();
    if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

std::optional<double> number(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    bool ok = false;
    double d = 0;
    if (isNumeric(v))
        d = v.toDouble(&ok);
    else if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray)
        d = v.toString().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

std::optional<qint16> integer16(const QVariant &v)
{
    const std::optional<double> d = number(v);
    if (!d)
        return std::nullopt;
    // nearbyint rounds half to even in the default rounding mode, as the hospital's conversions do.
    const double rounded = std::nearbyint(*d);
    // Tested after rounding and before the cast: 32767.4 rounds to 32767 and passes, 32767.5
    // rounds to 32768 and gives nothing.
    if (rounded < std::numeric_limits<qint16>::min() || rounded > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return qint16(rounded);
}

std::optional<QDateTime> dateTime(const QVariant &v)
{
    const QDateTime t = db::value::dateTime(v);
    if (!t.isValid())
        return std::nullopt;
    return t;
}

QString text(const QVariant &v)
{
    // Null comes first because it may carry any type, a Boolean or a date included.
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
        return db::value::text(v);
    if (!v.canConvert<QString>())
        throw std::invalid_argument("Type mismatch: the value has no text.");
    return v.toString();
}

} // namespace convert
