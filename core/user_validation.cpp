/*
 * Checks typed codes against the operating room and prepares reason texts for storing. The access
 * check runs on the session's connection; the reason functions work on their arguments alone.
 */
#include "user_validation.h"

#include "Session.h"
#include "modEncryption.h"
#include "user_queries.h"

namespace core {

std::optional<QString> CheckUserAccess(const QString &userCode, const QString &accessCode)
{
    db::Connection &c = connection();
    // Only the user code is trimmed; blanks in the access code are enciphered with it.
    return departmentUserName(c, userCode.trimmed(), components::EncipherAccessCode(c, accessCode), OperatingRoomDepartment);
}

QString unauthorizedUserMessage()
{
    return QStringLiteral("Unauthorized User for this department(") + session().StationCode.trimmed() + u'-'
           + session().StationName.trimmed() + u')';
}

QString storedReason(const QString &typed)
{
    QString reason = typed;
    // Each character becomes its own blank, so a carriage return and line feed pair leaves two.
    reason.replace(u'\r', u' ').replace(u'\n', u' ');
    return reason.trimmed();
}

bool isMissingReason(const QString &typed)
{
    QString reason = typed;
    reason.remove(u'\r').remove(u'\n');
    return reason.trimmed().isEmpty();
}

QString withPickedRemark(const QString &box, const QString &remark)
{
    // This is a substring test: with "Late arrival" in the box, picking "Late" changes nothing.
    if (box.contains(remark.trimmed(), Qt::CaseSensitive))
        return box;
    return box.trimmed().isEmpty() ? box + remark : box + QStringLiteral(", ") + remark;
}

} // namespace core
