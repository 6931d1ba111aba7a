/*
 * Runs the two stored procedures behind the status tab: one reads an admission's assessments, the
 * other revokes a request.
 */
#include "request_status_queries.h"

#include "Connection.h"

namespace orders {

db::ResultSet clinicalAssessments(db::Connection &c, const QString &idNum)
{
    return c.call(QStringLiteral("STATION..sp_Nurse_Clinical_AssessmentStatus"), {idNum.trimmed()});
}

core::ScreenRight revokingRight()
{
    return {{QStringLiteral("2")}, QStringLiteral("Sorry, you don't have access right to revoke requests.")};
}

bool revokeRequest(db::Connection &c, const QString &requestNum, const QString &signedInUser, const QString &userId,
                   const QString &reason, const std::optional<QString> &station)
{
    // Both checks precede the call, so a user refused here by an exception leaves nothing written.
    core::RequireRight(c, signedInUser, revokingRight());
    core::RequireStationUser(c, userId);
    QVariantList args = {requestNum.trimmed(), userId, reason};
    // Arguments go by position, so the optional station must come last.
    if (station)
        args.append(*station);
    db::ResultSet rs = c.call(QStringLiteral("STATION..sp_Nurse_Revoke_Request"), args);
    // A server whose procedure answers nothing has revoked what it could.
    return !rs.next() || rs.integer(QStringLiteral("Revoked")) > 0;
}

} // namespace orders
