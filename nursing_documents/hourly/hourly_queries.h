#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
class ResultSet;
}

namespace nursing_documents {

// The day's hourly sheet as the hospital database gives it: one row per time of the sheet, the time
// first, then the cells of the grid's columns 2 to 16. `pickerValue` is the picker's value as the
// station sends it; the database keeps the sheet under its day.
db::ResultSet hourlySheet(db::Connection &c, const QString &idNum, const QString &pickerValue);

// Replaces the day's sheet: the stored rows of `day` go, and each of `rows` (the save's 14 cells of a
// grid row, the time first) is written by the hospital's save procedure, all in one transaction, so a
// failure leaves the old sheet whole. A database error reaches the caller.
void saveHourlySheet(db::Connection &c, const QString &idNum, const QDate &day, const QString &pickerValue,
                     const QList<QStringList> &rows, const QString &userId);

// The sheet's day as the table keys it.
QDateTime hourlySheetDay(const QDate &day);

} // namespace nursing_documents
