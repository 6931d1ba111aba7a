#include "UserChecks.h"

#include "AccessCodes.h"
#include "Connection.h"

namespace hospital_db {

namespace {

// The user master's rows of a user who may act for a department: the user's own department or one
// granted to the user. Bound: the user, the department twice.
const QString DepartmentUserRows = QStringLiteral(
    "FROM PASSWORD..tbpasswordmain m WHERE m.EmployeeID = ? AND (m.originaldepartment = ? OR EXISTS ("
    "SELECT 1 FROM PASSWORD..tbPasswordDepartment d WHERE d.EmployeeID = m.EmployeeID AND d.DepartmentCode = ?))");

// The user's right codes: each piece of the rights text after a "|", trimmed; the piece before the first
// "|" never counts.
QStringList rightCodes(db::Connection &c, const QString &user)
{
    if (user.isEmpty())
        return {};
    // Once per action of the caller, however many of its writes check it.
    db::ResultSet rs =
        c.standingRead(QStringLiteral("SELECT EmployeeRights FROM STATION..tbNurseUserRights WHERE EmployeeID = ?"), {user});
    const QString rights = rs.next() ? rs.text(0) : QString();
    QStringList codes = rights.split(u'|');
    codes.removeFirst();
    for (QString &code : codes)
        code = code.trimmed();
    return codes;
}

[[noreturn]] void refuse(const QString &refusal)
{
    throw db::DbError(refusal, QStringLiteral("50000"), {}, db::ErrorKind::Permission);
}

} // namespace

std::optional<DepartmentUser> departmentUser(db::Connection &c, const QString &employeeId, const QString &encipheredCode,
                                             const QString &department)
{
    db::ResultSet user = c.query(
        QStringLiteral("SELECT m.EmployeeID, m.LastName, m.FirstName, m.MiddleName, m.Initial, m.AccessCodeHash ")
            + DepartmentUserRows,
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
    return rightCodes(c, employeeId.trimmed()).contains(right);
}

void requireRight(db::Connection &c, const QString &employeeId, const QString &right, const QString &refusal)
{
    requireRight(c, employeeId, QStringList{right}, refusal);
}

void requireRight(db::Connection &c, const QString &employeeId, const QStringList &rights, const QString &refusal)
{
    const QStringList held = rightCodes(c, employeeId.trimmed());
    for (const QString &right : rights)
        if (held.contains(right))
            return;
    refuse(refusal);
}

void requireSupervisor(db::Connection &c, const QString &supervisorId)
{
    if (!supervisorId.trimmed().isEmpty())
        requireRight(c, supervisorId, QStringLiteral("29"), QStringLiteral("Sorry, you don't have supervisory rights."));
}

void requireDepartmentUser(db::Connection &c, const QString &employeeId, const QString &department,
                           const QString &refusal)
{
    const QString user = employeeId.trimmed();
    if (user.isEmpty() || c.scalar(QStringLiteral("SELECT 1 ") + DepartmentUserRows, {user, department, department}).isNull())
        refuse(refusal);
}

} // namespace hospital_db
