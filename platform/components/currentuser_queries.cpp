/*
 * Looks up one user through a connection the caller supplies. One query runs a stored procedure
 * that must return a row for the user to be known; the other reads a single settings flag straight
 * from the password table.
 */
#include "currentuser_queries.h"

#include "Connection.h"

namespace components {

std::optional<SignedInUser> checkedUser(db::Connection &c, const QString &userCode, const QString &encipheredCode,
                                        const QString &department)
{
    db::ResultSet rs = c.call(QStringLiteral("Station..sp_Check_User_Department_Access"),
                              {userCode, encipheredCode, department});
    // No row means the procedure matched nothing for these three values, so the caller gets an
    // empty optional rather than a user with blank names.
    if (!rs.next())
        return std::nullopt;
    return SignedInUser{rs.text(QStringLiteral("EmployeeID")), rs.text(QStringLiteral("Lastname")),
                        rs.text(QStringLiteral("FirstName")), rs.text(QStringLiteral("MiddleName")),
                        rs.text(QStringLiteral("Initial"))};
}

bool allowsUserSettings(db::Connection &c, const QString &userCode)
{
    return db::value::flag(c.scalar(
        QStringLiteral("SELECT AllowUserSettings FROM PASSWORD..tbpasswordmain WHERE EmployeeID = ?"), {userCode}));
}

} // namespace components
