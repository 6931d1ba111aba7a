#pragma once

#include <QString>
#include <optional>

// What the user-validation and supervisor dialogs share.
namespace core {

// The operating room in the user database: the department users validate for.
inline const QString OperatingRoomDepartment = QStringLiteral("29");

// The user's name when the typed codes are valid for the operating room: the access code goes
// enciphered, the user code trimmed. Throws (db::DbError, or std::runtime_error for an unusable cipher
// configuration) when the check cannot run.
std::optional<QString> CheckUserAccess(const QString &userCode, const QString &accessCode);

// "Unauthorized User for this department(OR-Operating Room)", from the session's station.
QString unauthorizedUserMessage();

// A typed reason as it is stored: every carriage return and line feed a blank, then trimmed.
QString storedReason(const QString &typed);
// True when the reason is nothing but blanks and line breaks.
bool isMissingReason(const QString &typed);
// The reason box after picking a standard remark: unchanged when it already holds the remark (an empty
// remark counts as held), else the remark appended, after ", " when the box has text.
QString withPickedRemark(const QString &box, const QString &remark);

} // namespace core
