#include "revoked_queries.h"

#include "Connection.h"

namespace shell {

db::ResultSet revokedRequestList(db::Connection &c, const QString &stationCode)
{
    return c.call(QStringLiteral("STATION..LoadRevokedRequests"), {stationCode, 0});
}

int acknowledgeRevokedRequest(db::Connection &c, const QString &stationCode, qint64 requestNum, const QString &userId)
{
    // The conditions make the acknowledgement a single step: of two workstations acknowledging the same
    // request only one changes it.
    return c.execute(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET RevAcknow_Date = GETDATE(), "
                                    "RevAcknow_UserID = ? WHERE RequestNum = ? AND StationID = ? AND RecordStatus = 'R' "
                                    "AND RevAcknow_Date IS NULL"),
                     {userId, requestNum, stationCode});
}

} // namespace shell
