/*
 * Holds the statements for checking users, keeping their rights, listing staff and writing the
 * station log. Each function works on the connection it is given and binds its values in the order
 * of the question marks or procedure parameters. Some return a result set for the caller to walk,
 * others read the first row themselves. Log rows take one of two routes: stamped by the server as
 * they are written, or written later with the time they carry.
 */
#include "user_queries.h"

#include "Connection.h"

namespace core {

namespace {
// The remarks of the operating room's own transactions in the remarks table.
const int OperatingRoomRemarks = 7;
// The operating room's department in the user database.
const QString OperatingRoomDepartment = QStringLiteral("29");
} // namespace

// The procedure does the matching, and a returned row is the whole proof of access. The code must
// arrive already enciphered, since it is passed on unchanged.
std::optional<QString> departmentUserName(db::Connection &c, const QString &userCode, const QString &encipheredCode,
                                          const QString &department)
{
    db::ResultSet rs = c.call(QStringLiteral("Station..sp_Check_User_Department_Access"),
                              {userCode, encipheredCode, department});
    if (!rs.next())
        return std::nullopt;
    // The separators are added whatever the parts hold: "Cruz", "Ana" and an empty middle name
    // give "Cruz, Ana " with a closing blank.
    return rs.text(QStringLiteral("Lastname")) + QStringLiteral(", ") + rs.text(QStringLiteral("FirstName")) + u' '
           + rs.text(QStringLiteral("MiddleName"));
}

QString userRightsString(db::Connection &c, const QString &userCode)
{
    db::ResultSet rs =
        c.standingRead(QStringLiteral("SELECT EmployeeRights FROM STATION..tbNurseUserRights WHERE EmployeeID = ?"), {userCode});
    return rs.next() ? rs.text(0) : QString();
}

db::ResultSet activeRightsCatalogue(db::Connection &c)
{
    return c.query(QStringLiteral("SELECT Description, ItemID FROM STATION..tbNurseUserSettings WHERE Status = 'A' "
                                  "ORDER BY UserSettingID"),
                   {}, db::Cursor::Client);
}

db::ResultSet nurseUsers(db::Connection &c, const QString &stationCode, const QString &searchText)
{
    return c.call(QStringLiteral("STATION..spNurse_SearchNurseUsers"), {stationCode, searchText});
}

void saveUserRights(db::Connection &c, const QString &userCode, const QString &rights, const QString &editorCode)
{
    c.call(QStringLiteral("STATION..spNurse_SaveUserRights"), {userCode, rights, editorCode});
}

db::ResultSet operatingRoomStaff(db::Connection &c, const QString &searchText)
{
    QString sql = QStringLiteral(
        "SELECT DISTINCT EmployeeID, COALESCE(LastName, '') || ', ' || COALESCE(FirstName, '') || ' ' "
        "|| COALESCE(MiddleName, '') AS StaffName FROM PASSWORD..tbpasswordmain WHERE originaldepartment = ?");
    // The department comes first because its question mark does; the same code is also declared in
    // user_validation.h, and the two must stay equal.
    db::Params params{OperatingRoomDepartment};
    // Emptiness is tested before trimming, so a search text of blanks alone still adds the
    // condition.
    if (!searchText.isEmpty()) {
        // The dialect builds the prefix test and its parameters together. For " sm " the last name
        // is matched against "sm", but the EmployeeID against " sm " with its blanks.
        const db::Condition byName = c.dialect().startsWith(QStringLiteral("LastName"), searchText.trimmed());
        sql += QStringLiteral(" AND (") + byName.sql + QStringLiteral(" OR EmployeeID = ?)");
        // The prefix parameters go before the code because their question marks do.
        params << byName.params << searchText;
    }
    // EmployeeID settles the order of people who share a name.
    sql += QStringLiteral(" ORDER BY StaffName, EmployeeID");
    return c.query(sql, params, db::Cursor::Client);
}

db::ResultSet cancellationRemarks(db::Connection &c)
{
    return c.call(QStringLiteral("STATION..sp_Nurse_Get_CMRemarks"), {OperatingRoomRemarks});
}

void insertStationLog(db::Connection &c, const QString &subject, const QString &remark, const QString &userCode,
                      const QString &hostName, const QString &station, const QString &queueId)
{
    // Without a queue id the QueueID column is left out and nothing guards against repeats: two
    // calls write two rows.
    if (queueId.isEmpty()) {
        c.execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, "
                                 "StationID) VALUES (?, GETDATE(), ?, ?, ?, ?)"),
                  {subject, remark, userCode, hostName, station});
        return;
    }
    // A second write under the same id is dropped without an error. ON CONFLICT needs a unique
    // index on QueueID to work.
    c.execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, StationID, "
                             "QueueID) VALUES (?, GETDATE(), ?, ?, ?, ?, ?) ON CONFLICT (QueueID) DO NOTHING"),
              {subject, remark, userCode, hostName, station, queueId});
}

// The time is bound second, in place of GETDATE(), so the row shows when the event happened and
// not when the queue was emptied.
void insertQueuedStationLog(db::Connection &c, const QString &queueId, const QDateTime &at, const QString &subject,
                            const QString &remark, const QString &userCode, const QString &hostName,
                            const QString &station)
{
    c.execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, StationID, "
                             "QueueID) VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT (QueueID) DO NOTHING"),
              {subject, at, remark, userCode, hostName, station, queueId});
}

} // namespace core
