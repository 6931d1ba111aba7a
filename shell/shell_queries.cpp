#include "shell_queries.h"

#include "Connection.h"

namespace shell {

std::optional<QString> nextChargeSlip(db::Connection &c)
{
    db::ResultSet rs = c.query(QStringLiteral("Select ChargeSlip from STATION..tbORChargeSlip"));
    if (!rs.next())
        return std::nullopt;
    return rs.text(QStringLiteral("Chargeslip")).trimmed();
}

void writeStationLog(db::Connection &c, const QString &subject, const QString &remarks, const QString &userId,
                     const QString &station)
{
    try {
        c.execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, "
                                 "StationID) VALUES (?, GETDATE(), ?, ?, ?, ?)"),
                  {subject, remarks, userId, db::Dialect::workstationName(), station});
    } catch (const std::exception &) {
    }
}

bool userHasRight(db::Connection &c, const QString &userCode, const QString &rightCode)
{
    db::ResultSet rs = c.query(
        QStringLiteral("SELECT EmployeeRights FROM STATION..tbNurseUserRights WHERE EmployeeID = ?"),
        {userCode.trimmed()}, db::Cursor::Client);
    const QString rights = rs.next() ? rs.text(QStringLiteral("EmployeeRights")) : QString();
    if (rights.size() <= 1)
        return false;
    const QStringList pieces = rights.split(u'|');
    for (qsizetype i = 1; i < pieces.size(); ++i)
        if (pieces.at(i).trimmed() == rightCode.trimmed())
            return true;
    return false;
}

} // namespace shell
