/*
 * Reads one day's hourly sheet through a stored procedure, and replaces it with a delete followed
 * by one procedure call per row.
 */
#include "hourly_queries.h"

#include "Connection.h"
#include "ResultSet.h"
#include "Transaction.h"

namespace nursing_documents {

QDateTime hourlySheetDay(const QDate &day)
{
    return QDateTime(day, QTime(0, 0));
}

db::ResultSet hourlySheet(db::Connection &c, const QString &idNum, const QString &pickerValue)
{
    return c.call(QStringLiteral("STATION..LoadHourlyMonitoringSheet"), {idNum, pickerValue});
}

void saveHourlySheet(db::Connection &c, const QString &idNum, const QDate &day, const QString &pickerValue,
                     const QList<QStringList> &rows, const QString &userId)
{
    // The delete finds the day by its midnight value while the inserts pass the picker's text, so
    // both must name the same day or old rows would stay beside the new.
    db::Transaction tx(c, db::Isolation::Default, db::Steps::AllOrNothing);
    c.execute(QStringLiteral("DELETE FROM STATION..tbHourlyMonitoringSheet WHERE IDnum = ? AND \"Date\" = ?"),
              {idNum, hourlySheetDay(day)});
    for (const QStringList &cells : rows) {
        db::Params args{idNum, pickerValue};
        for (const QString &cell : cells)
            args << cell;
        args << userId;
        c.call(QStringLiteral("STATION..SaveHourlyMonitoringSheet"), args);
    }
    tx.commit();
}

} // namespace nursing_documents
