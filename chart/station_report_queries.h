#pragma once

#include <QDate>
#include <QString>

namespace db {
class Connection;
class ResultSet;
}

// The reads and preparations of the chart's station reports. Each throws db::DbError when the
// database fails.
namespace chart {

// The listed reports: ReportType, an empty column, "Report Name", by name.
db::ResultSet stationReportList(db::Connection &c);
// Counts the station's census of the day (PATIENT_DATA..sp_Adm_CensusByStation).
void prepareCensusByStation(db::Connection &c, const QDate &day, const QString &stationCode);
// A run key no other preparation gets, for the rows one printing prepares.
qint64 drawReportRun(db::Connection &c);
// Prepares the station's discharges of the day under `runKey` (STATION..Nurse_dischargeList).
void prepareDischargeList(db::Connection &c, const QString &stationCode, const QDate &day, qint64 runKey);

} // namespace chart
