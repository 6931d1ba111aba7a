#pragma once

#include "ResultSet.h"
#include "UserRights.h"

#include <optional>

namespace db {
class Connection;
}

namespace orders {

// The admission's clinical assessments as the chart lists them (STATION..sp_Nurse_Clinical_AssessmentStatus).
db::ResultSet clinicalAssessments(db::Connection &c, const QString &idNum);

// The revocation as the signed-in user (who must hold right "2", as the status tab tests) and the
// transaction user `userId`: STATION..sp_Nurse_Revoke_Request with the station as the fourth argument
// when it is given; true when the request was still open to this station and is revoked now. A refused
// user throws db::DbError with the tab's refusal, nothing written.
bool revokeRequest(db::Connection &c, const QString &requestNum, const QString &signedInUser, const QString &userId,
                   const QString &reason, const std::optional<QString> &station);

// Right "2" of the signed-in user, with the status tab's refusal.
core::ScreenRight revokingRight();

} // namespace orders
