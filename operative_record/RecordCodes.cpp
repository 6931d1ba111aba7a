/*
 * Translates the operative record's stored values into what the screens show and back. The
 * category functions share one constant table, read by code in one direction and by name in the
 * other, while the date and time readers try the value's own type before they parse text. No state
 * is kept between calls. Input that cannot be read gives an empty text, an invalid date or time,
 * or 0.
 */
#include "RecordCodes.h"

#include "ResultSet.h"

#include <QDateTime>
#include <cmath>

namespace operative_record {

namespace {

struct Category
{
    const char *code;
    const char *name;
};

// The codes do not follow the list's order.
constexpr Category categories[] = {
    {"1", "Medium"}, {"2", "Minor"}, {"3", "Major"}, {"4", "Open Heart"}, {"5", "NSVD"},
};

} // namespace

QStringList categoryNames()
{
    return {QStringLiteral("Major"), QStringLiteral("Medium"), QStringLiteral("Minor"), QStringLiteral("NSVD"),
            QStringLiteral("Open Heart")};
}

QString categoryName(const QString &code)
{
    // The match is exact and untrimmed, so "3" finds "Major" but "3 " finds nothing.
    for (const Category &c : categories)
        if (code == QLatin1String(c.code))
            return QLatin1String(c.name);
    return {};
}

QString categoryCode(const QString &name)
{
    for (const Category &c : categories)
        if (name == QLatin1String(c.name))
            return QLatin1String(c.code);
    return {};
}

QString categoryForUnit(const QString &unit)
{
    bool ok = false;
    const double points = unit.trimmed().toDouble(&ok);
    if (!ok || std::isnan(points))
        return {};
    if (points <= 30)
        return QStringLiteral("Minor");
    // A unit of 30.5 is above the first step and below this one, so it reaches the empty return at
    // the end, as 80.5 does.
    if (points >= 31 && points <= 80)
        return QStringLiteral("Medium");
    if (points >= 81)
        return QStringLiteral("Major");
    return {};
}

QString techniqueWarning(const QString &technique)
{
    // The size is taken after trimming, so 1999 characters followed by blanks stay below the
    // limit.
    if (technique.trimmed().size() < 2000)
        return {};
    return QStringLiteral("WARNING: Daily course in the ward limit of 2000 characters in OPERATION TECHNIQUES has "
                          "been reached. This will not be saved into courses.");
}

QString storedText(const QString &text)
{
    QString stored = text;
    stored.replace(u'\'', u'`');
    return stored;
}

QDate recordDate(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    const QDate stored = db::value::dateTime(value).date();
    // A Null ends here with an invalid date; only a non-null value without a valid date goes on to
    // the text formats.
    if (stored.isValid() || value.isNull())
        return stored;
    const QString text = value.toString().trimmed();
    // A format must match the whole text, so a date followed by a time needs its own patterns. The
    // month comes first: "03/04/2024" is the 4th of March.
    for (const char *format : {"MM/dd/yyyy", "M/d/yyyy", "MM/dd/yyyy hh:mm:ss AP", "M/d/yyyy h:mm:ss AP"}) {
        const QDateTime t = QDateTime::fromString(text, QLatin1String(format));
        if (t.isValid())
            return t.date();
    }
    return {};
}

QTime recordTime(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QTime)
        return value.toTime();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().time();
    const QString text = value.toString().trimmed();
    // "02:30:00 PM" fails the 24-hour patterns because of its suffix and is read by the fourth one
    // as 14:30.
    for (const char *format : {"HH:mm:ss", "HH:mm:ss.zzz", "HH:mm", "hh:mm:ss AP", "h:mm:ss AP"}) {
        const QTime t = QTime::fromString(text, QLatin1String(format));
        if (t.isValid())
            return t;
    }
    return db::value::dateTime(value).time();
}

qint64 operatingNumber(const QString &currentOperatingNum)
{
    bool ok = false;
    // Text such as "12A" or a number too large for 64 bits fails the conversion and becomes 0, the
    // same result as a stored "0".
    const qint64 number = currentOperatingNum.trimmed().toLongLong(&ok);
    return ok ? number : 0;
}

} // namespace operative_record
