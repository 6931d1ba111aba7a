#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

// The coded values of the operative record, shared by its screens' loads and saves.
namespace operative_record {

// The category list in its designed order.
QStringList categoryNames();
// "1" "Medium", "2" "Minor", "3" "Major", "4" "Open Heart", "5" "NSVD"; anything else: empty.
QString categoryName(const QString &code);
// The code of a category text compared exactly; empty for any other text.
QString categoryCode(const QString &name);
// The category that a relative-value-scale unit gives: up to 30 "Minor", 31 to 80 "Medium", from 81
// "Major"; empty for a unit that is not a number or falls between those steps.
QString categoryForUnit(const QString &unit);

// The warning of a detailed surgical technique that reaches 2000 characters once trimmed, which the
// ward's daily course cannot take; empty below that.
QString techniqueWarning(const QString &technique);

// The stored form of a free text: every apostrophe becomes a backtick.
QString storedText(const QString &text);

// A stored date or time of day, or one as the screens write it ("mm/dd/yyyy", "hh:mm:ss AM/PM"); invalid
// for a Null or an empty value.
QDate recordDate(const QVariant &value);
QTime recordTime(const QVariant &value);

// CurrentOperatingNum as the database's number; 0 for "0", an empty or a non-numeric text.
qint64 operatingNumber(const QString &currentOperatingNum);

} // namespace operative_record
