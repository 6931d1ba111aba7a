#include "AccessCodes.h"
#include "Connection.h"
#include "ProcedureRegistry.h"
#include "Procedures.h"

namespace hospital_db {

void registerUserProcedures(db::ProcedureRegistry &registry)
{
    // The user's name when the user may act for the department with that access code; no row otherwise,
    // whether the user, the code or the department was wrong.
    registry.add(
        QStringLiteral("STATION..sp_Check_User_Department_Access"),
        {db::param(QStringLiteral("EmployeeID")), db::param(QStringLiteral("AccessCode")),
         db::param(QStringLiteral("DepartmentCode"))},
        db::ProcAccess::Reads, [](db::Connection &c, const db::Params &args) {
            const QString employeeId = db::value::text(args.at(0));
            const QString code = db::value::text(args.at(1));
            const QString department = db::value::text(args.at(2));
            db::ResultSet user = c.query(
                QStringLiteral("SELECT m.EmployeeID, m.LastName, m.FirstName, m.MiddleName, m.Initial, m.AccessCodeHash "
                               "FROM PASSWORD..tbpasswordmain m "
                               "WHERE m.EmployeeID = ? AND (m.originaldepartment = ? OR EXISTS ("
                               "SELECT 1 FROM PASSWORD..tbPasswordDepartment d "
                               "WHERE d.EmployeeID = m.EmployeeID AND d.DepartmentCode = ?))"),
                {employeeId, department, department});
            const QStringList columns = {QStringLiteral("EmployeeID"), QStringLiteral("Lastname"),
                                         QStringLiteral("FirstName"), QStringLiteral("MiddleName"),
                                         QStringLiteral("Initial")};
            if (!user.next()) {
                rejectAccessCode(code);
                return db::ResultSet::fromRows(columns, {});
            }
            if (!accessCodeMatches(user.text(QStringLiteral("AccessCodeHash")), code))
                return db::ResultSet::fromRows(columns, {});
            return db::ResultSet::fromRows(
                columns, {{user.value(QStringLiteral("EmployeeID")), user.value(QStringLiteral("LastName")),
                           user.value(QStringLiteral("FirstName")), user.value(QStringLiteral("MiddleName")),
                           user.value(QStringLiteral("Initial"))}});
        });
}

} // namespace hospital_db
