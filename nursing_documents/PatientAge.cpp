/*
 * Computes an age as a short text with a unit letter, and turns such a text into the wording for
 * minors.
 */
#include "PatientAge.h"

namespace nursing_documents {

namespace {

// The leading whole number of a text, 0 without one.
int leadingNumber(const QString &text)
{
    int digits = 0;
    while (digits < text.size() && text.at(digits).isDigit())
        ++digits;
    return text.left(digits).toInt();
}

} // namespace

std::optional<QString> labComputeAge(const QDate &birth, const QDate &at)
{
    if (!birth.isValid() || !at.isValid() || at < birth)
        return std::nullopt;
    int years = at.year() - birth.year();
    // Born 15 June 2000, at 10 March 2024: 24 by the years alone, but that birthday is still
    // ahead, so 23.
    if (birth.addYears(years) > at)
        --years;
    if (years >= 1)
        return QString::number(years);
    int months = (at.year() - birth.year()) * 12 + at.month() - birth.month();
    if (birth.addMonths(months) > at)
        --months;
    if (months >= 1)
        return QString::number(months) + u'M';
    // The day of birth itself gives "0D".
    return QString::number(birth.daysTo(at)) + u'D';
}

QString minorAgeText(const QString &age)
{
    if (age.isEmpty())
        return {};
    // The unit letters are tested before the number: "20D" is a minor, though its number is above
    // 17.
    if (age.endsWith(u'D'))
        return QString(age).remove(u'D') + QStringLiteral(" days");
    if (age.endsWith(u'M'))
        return QString(age).remove(u'M') + QStringLiteral(" months");
    if (leadingNumber(age) < 18)
        return age + QStringLiteral(" years");
    return {};
}

} // namespace nursing_documents
