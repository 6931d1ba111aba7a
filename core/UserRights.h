#pragma once

#include <QString>
#include <QStringList>

// The numbered rights of each user: a rights text holds each right code after a "|" ("|1|3|22").
namespace core {

// True when the user holds the right. An empty user code means the signed-in user, except for right
// "20", which an empty user code never holds. A database failure throws db::DbError.
bool HasRight(const QString &rightCode, const QString &userCode = {});

// The codes of a rights text: every piece after a "|", trimmed; the piece before the first "|" never
// counts, and a text of one character or less holds none.
QStringList rightCodes(const QString &rightsString);
bool rightsStringHolds(const QString &rightsString, const QString &rightCode);
// The rights text of these codes, in their order.
QString rightsString(const QStringList &codes);

} // namespace core
