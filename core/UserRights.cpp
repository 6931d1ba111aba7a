/*
 * Answers whether a user holds a right and refuses writes by users who do not. HasRight reads the
 * user's rights text, splits it with rightCodes and looks for one match, while the Require
 * functions hand their test to hospital_db on the caller's connection and return nothing on
 * success.
 */
#include "UserRights.h"

#include "Session.h"
#include "UserChecks.h"
#include "user_queries.h"
#include "user_validation.h"

namespace core {

namespace {
// The charge-slip setting is only ever granted to a validated transaction user, never by default to
// whoever is signed in.
const QString ChargeSlipSettingRight = QStringLiteral("20");
} // namespace

QStringList rightCodes(const QString &rightsString)
{
    // Without this test the text "|" would give one empty code.
    if (rightsString.size() <= 1)
        return {};
    QStringList pieces = rightsString.split(u'|');
    // "|1|3|22" splits into "", "1", "3" and "22"; the first piece is dropped.
    pieces.removeFirst();
    for (QString &piece : pieces)
        piece = piece.trimmed();
    return pieces;
}

// The inverse of rightCodes for trimmed codes: 1, 3 and 22 give "|1|3|22", and an empty list gives
// an empty text.
QString rightsString(const QStringList &codes)
{
    QString text;
    for (const QString &code : codes)
        text += u'|' + code;
    return text;
}

bool HasRight(const QString &rightCode, const QString &userCode)
{
    return HasRight(ScreenRight{{rightCode}, {}}, userCode);
}

bool HasRight(const ScreenRight &right, const QString &userCode)
{
    QString user = userCode.trimmed();
    // If right "20" is among several rights, an empty user code gets no fallback for the others
    // either.
    if (user.isEmpty() && !right.Rights.contains(ChargeSlipSettingRight))
        user = session().CurrentUser.EmployeeCode.trimmed();
    // Nobody validated (or nobody signed in): no row may stand for an empty code.
    if (user.isEmpty())
        return false;
    const QStringList held = rightCodes(userRightsString(connection(), user));
    for (const QString &code : right.Rights)
        if (held.contains(code.trimmed()))
            return true;
    return false;
}

void RequireRight(db::Connection &c, const QString &userCode, const ScreenRight &right)
{
    hospital_db::requireRight(c, userCode, right.Rights, right.Refusal);
}

void RequireRight(db::Connection &c, const SignedInRight &signedIn)
{
    // UserID goes on as it stands; no signed-in user is put in for an empty one.
    RequireRight(c, signedIn.UserID, signedIn.Right);
}

void RequireSupervisor(db::Connection &c, const QString &supervisorId)
{
    hospital_db::requireSupervisor(c, supervisorId);
}

void RequireStationUser(db::Connection &c, const QString &userCode)
{
    hospital_db::requireDepartmentUser(c, userCode, OperatingRoomDepartment, unauthorizedUserMessage());
}

} // namespace core
