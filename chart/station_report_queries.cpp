/*
 * Lists the station reports and prepares the rows that a census or discharge report prints. For a
 * discharge list, a key is drawn with drawReportRun first and then passed to prepareDischargeList.
 */
#include "station_report_queries.h"

#include "Connection.h"
#include "Counter.h"
#include "ResultSet.h"

#include <QLocale>
#include <stdexcept>

namespace chart {

db::ResultSet stationReportList(db::Connection &c)
{
    return c.query(QStringLiteral("SELECT ReportType, '' AS Blank, ReportName AS \"Report Name\" "
                                  "FROM STATION..tbNurse_ReportList WHERE RecordStatus = 1 ORDER BY ReportName"));
}

void prepareCensusByStation(db::Connection &c, const QDate &day, const QString &stationCode)
{
    // The C locale keeps the date the same on each workstation. This procedure gets 2024/03/05,
    // while the discharge list gets the same day as 03/05/2024.
    c.call(QStringLiteral("PATIENT_DATA..sp_Adm_CensusByStation"),
           {QLocale::c().toString(day, QStringLiteral("yyyy/MM/dd")), stationCode.trimmed()});
}

qint64 drawReportRun(db::Connection &c)
{
    const std::optional<qint64> run =
        db::drawCounter(c, QStringLiteral("STATION..tbNurseReportRun"), QStringLiteral("NextRun"),
                        QStringLiteral("CounterID = ?"), {1});
    // Without a counter row there is no key to keep this printing's rows apart, so the draw stops
    // here.
    if (!run)
        throw std::runtime_error("The station reports' run counter is missing.");
    return *run;
}

void prepareDischargeList(db::Connection &c, const QString &stationCode, const QDate &day, qint64 runKey)
{
    c.call(QStringLiteral("STATION..Nurse_dischargeList"),
           {stationCode.trimmed(), QLocale::c().toString(day, QStringLiteral("MM/dd/yyyy")), runKey});
}

} // namespace chart
