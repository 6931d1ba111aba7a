#pragma once

#include "ResultSet.h"

#include <optional>

namespace db {
class Connection;
}

namespace orders {

// The admission's clinical assessments as the chart lists them (STATION..sp_Nurse_Clinical_AssessmentStatus).
db::ResultSet clinicalAssessments(db::Connection &c, const QString &idNum);

// STATION..sp_Nurse_Revoke_Request with the station as the fourth argument when it is given; true
// when the request was still open to this station and is revoked now.
bool revokeRequest(db::Connection &c, const QString &requestNum, const QString &userId, const QString &reason,
                   const std::optional<QString> &station);

} // namespace orders
