#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

// The numbered rights of each user: a rights text holds each right code after a "|" ("|1|3|22").
namespace core {

// A right a screen tests of a user before it lets the user write (any one of `Rights` will do), with the
// screen's refusal. The write tests it again for the same user, so that no way past the screen writes
// without it.
struct ScreenRight
{
    QStringList Rights;
    QString Refusal;
};

// The signed-in user a write is made for, with the right the screen tested of that user; a write that
// more than one screen makes takes it from the screen that made it.
struct SignedInRight
{
    QString UserID;
    ScreenRight Right;
};

// Refuses a write unless the user holds the right: a db::DbError of kind Permission whose message is the
// screen's refusal. A user who does not exist, or an empty code, holds none.
void RequireRight(db::Connection &c, const QString &userCode, const ScreenRight &right);
void RequireRight(db::Connection &c, const SignedInRight &signedIn);
// Refuses a write that names an approving supervisor (none: no approval) who does not hold the
// supervisory right "29", with the approval dialog's refusal. A save tests each supervisor once.
void RequireSupervisor(db::Connection &c, const QString &supervisorId);
// Refuses a write in the name of a user the transaction-user validation would not accept for the
// operating room, whatever the access code, with the validation's own refusal.
void RequireStationUser(db::Connection &c, const QString &userCode);

// True when the user holds the right. An empty user code means the signed-in user, except for right
// "20", which an empty user code never holds. A database failure throws db::DbError.
bool HasRight(const QString &rightCode, const QString &userCode = {});
// True when the user holds any of the screen's rights, the user found as above.
bool HasRight(const ScreenRight &right, const QString &userCode = {});

// The codes of a rights text: every piece after a "|", trimmed; the piece before the first "|" never
// counts, and a text of one character or less holds none.
QStringList rightCodes(const QString &rightsString);
// The rights text of these codes, in their order.
QString rightsString(const QStringList &codes);

} // namespace core
