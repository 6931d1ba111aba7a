#include "Connection.h"
#include "ProcedureRegistry.h"
#include "Procedures.h"
#include "UserChecks.h"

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
            const std::optional<DepartmentUser> user = departmentUser(c, db::value::text(args.at(0)),
                                                                      db::value::text(args.at(1)), db::value::text(args.at(2)));
            const QStringList columns = {QStringLiteral("EmployeeID"), QStringLiteral("Lastname"),
                                         QStringLiteral("FirstName"), QStringLiteral("MiddleName"),
                                         QStringLiteral("Initial")};
            if (!user)
                return db::ResultSet::fromRows(columns, {});
            return db::ResultSet::fromRows(
                columns, {{user->employeeId, user->lastName, user->firstName, user->middleName, user->initial}});
        });
}

} // namespace hospital_db
