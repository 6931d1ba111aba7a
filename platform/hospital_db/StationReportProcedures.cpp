#include "Connection.h"
#include "DbError.h"
#include "ProcedureRegistry.h"
#include "Procedures.h"

#include <QDateTime>
#include <QLocale>

namespace hospital_db {

namespace {

using db::value::text;

QDate reportDay(const QVariant &v, const QString &format)
{
    const QString t = text(v).trimmed();
    const QDate d = QLocale::c().toDate(t, format);
    if (!d.isValid())
        throw db::DbError(QStringLiteral("Conversion failed when converting date and/or time from character string: ") + t,
                          QStringLiteral("241"));
    return d;
}

// Date ("yyyy/mm/dd"), station: counts the station's admissions in the house at the end of that day,
// admitted and discharged on it, and keeps the count as the station's census of the day.
db::ResultSet censusByStation(db::Connection &c, const db::Params &a)
{
    const QDate day = reportDay(a.at(0), QStringLiteral("yyyy/MM/dd"));
    const QString station = text(a.at(1)).trimmed();
    const QDateTime from(day, QTime(0, 0));
    const QDateTime to(day.addDays(1), QTime(0, 0));
    db::ResultSet counts = c.query(
        QStringLiteral("SELECT "
                       "SUM(CASE WHEN p.AdmDate < ? AND (p.DcrDate IS NULL OR p.DcrDate >= ?) THEN 1 ELSE 0 END) AS InHouse, "
                       "SUM(CASE WHEN p.AdmDate >= ? AND p.AdmDate < ? THEN 1 ELSE 0 END) AS Admitted, "
                       "SUM(CASE WHEN p.DcrDate >= ? AND p.DcrDate < ? THEN 1 ELSE 0 END) AS Discharged "
                       "FROM PATIENT_DATA..tbPatient p "
                       "JOIN STATION..vwNurseStationPatients s ON s.IDNum = p.IDNum AND s.StationCode = ?"),
        {to, to, from, to, from, to, station});
    counts.next();
    // One statement inserts or replaces, so two workstations counting the same day never both insert.
    c.execute(QStringLiteral("INSERT INTO PATIENT_DATA..tbAdmCensusByStation "
                             "(CensusDate, StationID, InHouse, Admitted, Discharged, PreparedAt) VALUES (?, ?, ?, ?, ?, ?) "
                             "ON CONFLICT (CensusDate, StationID) DO UPDATE SET InHouse = excluded.InHouse, "
                             "Admitted = excluded.Admitted, Discharged = excluded.Discharged, PreparedAt = excluded.PreparedAt"),
              {day, station, counts.integer(QStringLiteral("InHouse")), counts.integer(QStringLiteral("Admitted")),
               counts.integer(QStringLiteral("Discharged")), c.serverNow()});
    return {};
}

// Station, date ("MM/DD/YYYY"), run key: the admissions of the station discharged that day, under the
// run key, replacing what that run held. Runs older than a day are cleared away.
db::ResultSet dischargeList(db::Connection &c, const db::Params &a)
{
    const QString station = text(a.at(0)).trimmed();
    const QDate day = reportDay(a.at(1), QStringLiteral("MM/dd/yyyy"));
    const qint64 run = a.value(2).toLongLong();
    const QDateTime now = c.serverNow();
    c.execute(QStringLiteral("DELETE FROM STATION..tbNurseDischargeList WHERE RunKey = ? OR PreparedAt < ?"),
              {run, now.addDays(-1)});
    c.execute(QStringLiteral("INSERT INTO STATION..tbNurseDischargeList "
                             "(RunKey, StationCode, DischargeDate, PreparedAt, IDNum, HospNum, PatientName, RoomID, "
                             " AdmDate, DcrDate, DoctorName, DischargedBy) "
                             "SELECT ?, ?, ?, ?, p.IDNum, p.HospNum, "
                             "TRIM(m.LastName || ', ' || COALESCE(m.FirstName, '') || ' ' || COALESCE(m.MiddleName, '')), "
                             "COALESCE(p.DischargeRoomID, p.RoomID), p.AdmDate, p.DcrDate, "
                             "CASE WHEN d.DoctorID IS NULL THEN '' ELSE d.LastName || ', ' || COALESCE(d.FirstName, '') END, "
                             "COALESCE(p.DischargedBy, '') "
                             "FROM PATIENT_DATA..tbPatient p "
                             "JOIN STATION..vwNurseStationPatients s ON s.IDNum = p.IDNum AND s.StationCode = ? "
                             "JOIN PATIENT_DATA..tbMaster m ON m.HospNum = p.HospNum "
                             "LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = COALESCE(p.DischargeDoctorID, p.AttendingDoctorID1) "
                             "WHERE p.DcrDate >= ? AND p.DcrDate < ?"),
              {run, station, day, now, station, QDateTime(day, QTime(0, 0)), QDateTime(day.addDays(1), QTime(0, 0))});
    return {};
}

} // namespace

void registerStationReportProcedures(db::ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("PATIENT_DATA..sp_Adm_CensusByStation"),
                 {db::param(QStringLiteral("CensusDate")), db::param(QStringLiteral("StationCode"))},
                 db::ProcAccess::Writes, censusByStation);
    // Without a run key the preparation goes under run 0, which every such caller shares.
    registry.add(QStringLiteral("STATION..Nurse_dischargeList"),
                 {db::param(QStringLiteral("StationCode")), db::param(QStringLiteral("DischargeDate")),
                  db::optionalParam(QStringLiteral("RunKey"), 0)},
                 db::ProcAccess::Writes, dischargeList);
}

} // namespace hospital_db
