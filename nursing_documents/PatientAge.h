#pragma once

#include <QDate>
#include <QString>
#include <optional>

// The patient's age as the documents print it: the text of the hospital's laboratory age function.
namespace nursing_documents {

// The age at `at` of someone born on `birth`: whole days followed by "D" under a month, whole months
// followed by "M" under a year, else bare whole years. A month or a year is complete on the same day
// of the month (the month's last day when it has no such day, so one born on 29 February is a year
// older on 28 February of a common year). Null (nullopt) without both dates, or for a date before
// the birth.
std::optional<QString> labComputeAge(const QDate &birth, const QDate &at);

// What the minor box shows for an age text: "12D" "12 days", "5M" "5 months", a number of years below
// 18 with " years", and nothing for 18 and over or for an empty (Null) age.
QString minorAgeText(const QString &age);

} // namespace nursing_documents
