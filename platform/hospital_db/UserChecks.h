#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace db {
class Connection;
}

// What a guarded procedure checks of the user it writes for, inside the procedure itself, so that no
// caller can write past it.
namespace hospital_db {

// The operating room in the user database.
inline const QString OperatingRoomDepartment = QStringLiteral("29");

// A user of the user master as the access check gives it back.
struct DepartmentUser
{
    QVariant employeeId;
    QVariant lastName;
    QVariant firstName;
    QVariant middleName;
    QVariant initial;
};

// The user when the enciphered access code is the user's and the user may act for the department; none
// otherwise, whether the user, the code or the department was wrong.
std::optional<DepartmentUser> departmentUser(db::Connection &c, const QString &employeeId, const QString &encipheredCode,
                                             const QString &department);

// True when the user (trimmed) holds the right: its rights text holds the code after a "|". An empty
// user holds none.
bool holdsRight(db::Connection &c, const QString &employeeId, const QString &right);

// Refuses the call, a db::DbError of kind Permission whose message is `refusal`, unless the user holds
// the right. A user who does not exist holds none.
void requireRight(db::Connection &c, const QString &employeeId, const QString &right, const QString &refusal);
// The same where any one of the rights will do.
void requireRight(db::Connection &c, const QString &employeeId, const QStringList &rights, const QString &refusal);

// Refuses a write that names an approving supervisor unless the supervisor holds the supervisory right
// "29" the approval dialog tests; an empty supervisor (no approval) passes.
void requireSupervisor(db::Connection &c, const QString &supervisorId);

// Refuses the call as requireRight does unless the user (trimmed) is one the access check would accept
// for the department, whatever the access code: a write in the name of a user who does not exist.
void requireDepartmentUser(db::Connection &c, const QString &employeeId, const QString &department,
                           const QString &refusal);

} // namespace hospital_db
