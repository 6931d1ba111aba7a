#include "request_queries.h"

#include "Connection.h"

#include <QLocale>

namespace components {

namespace {

QString shown(const QDateTime &t)
{
    return t.isValid() ? QLocale::c().toString(t, QStringLiteral("MM/dd/yyyy hh:mm AP")) : QString();
}

} // namespace

db::ResultSet vitalSignReadings(db::Connection &c, const QString &idNum)
{
    db::ResultSet rs = c.query(
        QStringLiteral("SELECT v.TRANSDATE, v.BP, v.TEMPERATURE, v.RESPRATE, v.PULSERATE, v.O2Sat, "
                       "CASE WHEN u.EmployeeID IS NULL THEN COALESCE(v.NInitial, '') ELSE "
                       "TRIM(COALESCE(u.LastName, '') || ', ' || COALESCE(u.FirstName, '') || ' ' || "
                       "COALESCE(u.MiddleName, '')) END AS Encoder, v.ProcItemID, v.Protocol, v.Remarks, v.Remarks2, "
                       "v.ScheduleTime, v.TransNum "
                       "FROM STATION..tbNurseVitalSigns v LEFT JOIN PASSWORD..tbpasswordmain u ON u.EmployeeID = v.NInitial "
                       "WHERE v.IDNUM = ? ORDER BY v.TRANSDATE, v.TransNum"),
        {idNum.trimmed()});
    QList<QVariantList> rows;
    while (rs.next())
        rows.append({shown(rs.dateTime(QStringLiteral("TRANSDATE"))), rs.value(QStringLiteral("BP")),
                     rs.value(QStringLiteral("TEMPERATURE")), rs.value(QStringLiteral("RESPRATE")),
                     rs.value(QStringLiteral("PULSERATE")), rs.value(QStringLiteral("O2Sat")),
                     rs.value(QStringLiteral("Encoder")), rs.value(QStringLiteral("ProcItemID")),
                     rs.value(QStringLiteral("Protocol")), rs.value(QStringLiteral("Remarks")),
                     rs.value(QStringLiteral("Remarks2")),
                     rs.isNull(QStringLiteral("ScheduleTime")) ? QVariant() : QVariant(shown(rs.dateTime(QStringLiteral("ScheduleTime")))),
                     rs.value(QStringLiteral("TransNum"))});
    return db::ResultSet::fromRows({QStringLiteral("Date / Time"), QStringLiteral("BLOOD PRESSURE"),
                                    QStringLiteral("Temperature"), QStringLiteral("RESPIRATORY RATE"),
                                    QStringLiteral("Pulse RATE"), QStringLiteral("Oxygen Saturation"),
                                    QStringLiteral("Encoder"), QStringLiteral("ItemID"), QStringLiteral("Protocol"),
                                    QStringLiteral("Remarks"), QStringLiteral("Remarks2"), QStringLiteral("ScheduleTime"),
                                    QStringLiteral("TransNum")},
                                   rows);
}

db::ResultSet pendingRequests(db::Connection &c, const QString &idNum)
{
    return c.query(QStringLiteral("SELECT RequestNum, RevenueID, ItemID, RequestDate FROM STATION..tbNurseCommunicationFile "
                                  "WHERE IdNum = ? AND TRIM(COALESCE(RecordStatus, '')) = '' ORDER BY RequestNum"),
                   {idNum.trimmed()});
}

} // namespace components
