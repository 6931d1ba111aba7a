#include "UserChecks.h"

#include "AccessCodes.h"
#include "Connection.h"

namespace hospital_db {

std::optional<DepartmentUser> departmentUser(db::Connection &c, const QString &employeeId, const QString &encipheredCode,
                                             const QString &department)
{
    db::ResultSet user = c.query(
        QStringLiteral("SELECT m.EmployeeID, m.LastName, m.FirstName, m.MiddleName, m.Initial, m.AccessCodeHash "
                       "FROM PASSWORD..tbpasswordmain m "
                       "WHERE m.EmployeeID = ? AND (m.originaldepartment = ? OR EXISTS ("
                       "SELECT 1 FROM PASSWORD..tbPasswordDepartment d "
                       "WHERE d.EmployeeID = m.EmployeeID AND d.DepartmentCode = ?))"),
        {employeeId, department, department});
    if (!user.next()) {
        rejectAccessCode(encipheredCode);
        return std::nullopt;
    }
    if (!accessCodeMatches(user.text(QStringLiteral("AccessCodeHash")), encipheredCode))
        return std::nullopt;
    return DepartmentUser{user.value(QStringLiteral("EmployeeID")), user.value(QStringLiteral("LastName")),
                          user.value(QStringLiteral("FirstName")), user.value(QStringLiteral("MiddleName")),
                          user.value(QStringLiteral("Initial"))};
}

bool holdsRight(db::Connection &c, const QString &employeeId, const QString &right)
{
    const QString user = employeeId.trimmed();
    if (user.isEmpty())
        return false;
    // Once per action of the caller, however many of its writes check it.
    db::ResultSet rs =
        c.standingRead(QStringLiteral("SELECT EmployeeRights FROM STATION..tbNurseUserRights WHERE EmployeeID = ?"), {user});
    const QString rights = rs.next() ? rs.text(0) : QString();
    // The piece before the first "|" never counts.
    QStringList codes = rights.split(u'|');
    codes.removeFirst();
    for (const QString &code : std::as_const(codes))
        if (code.trimmed() == right)
            return true;
    return false;
}

void requireRight(db::Connection &c, const QString &employeeId, const QString &right, const QString &refusal)
{
    if (!holdsRight(c, employeeId, right))
        throw db::DbError(refusal, QStringLiteral("50000"), {}, db::ErrorKind::Permission);
}

} // namespace hospital_db
