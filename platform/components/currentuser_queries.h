#pragma once

#include <QString>
#include <optional>

namespace db {
class Connection;
}

namespace components {

struct SignedInUser
{
    QString employeeCode;
    QString lastName;
    QString firstName;
    QString middleName;
    QString initial;
};

// The user, when the enciphered code is the user's access code for the department.
std::optional<SignedInUser> checkedUser(db::Connection &c, const QString &userCode, const QString &encipheredCode,
                                        const QString &department);
// Whether the user may open the user-rights editor.
bool allowsUserSettings(db::Connection &c, const QString &userCode);

} // namespace components
