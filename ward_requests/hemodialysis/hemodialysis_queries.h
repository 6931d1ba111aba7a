#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace db {
class Connection;
class ResultSet;
}

namespace ward_requests {

// The class of the admission ("P" pay; Null read as empty); nothing without its row.
std::optional<QString> inPatientClass(db::Connection &c, const QString &idNum);
// The emergency room's classification of the visit; nothing without an ER record.
std::optional<QString> erPatientClass(db::Connection &c, const QString &idNum);
// The out-patient visit's patient type; nothing without the visit.
std::optional<QString> outPatientType(db::Connection &c, const QString &idNum);

// The active access types, in the order of their numbers (1, 2, 10).
QStringList activeAccessTypes(db::Connection &c);
// The active dialyzers whose description begins with `typed`, taken literally (Code, Description).
db::ResultSet dialyzersStartingWith(db::Connection &c, const QString &typed);
// The notifications the station sent; the second column is the number a revoke takes.
db::ResultSet stationNotifications(db::Connection &c, const QString &station);
// When the admission's pending notification was sent, as the unit holds it; nothing when none is pending.
std::optional<QDateTime> pendingNotificationSent(db::Connection &c, const QString &idNum);

// Sends one notification: the save procedure's 24 values in order. A second pending notification of
// the admission is refused by the database (db::ErrorKind::UniqueViolation); one in the name of a user
// (the 24th value) the validation would not accept, with the validation's refusal.
void sendNotification(db::Connection &c, const QStringList &values);
// Revokes the notification for the transaction user who validated the revoke, refused as the send is;
// fails when the unit has taken it up.
void revokeNotification(db::Connection &c, const QString &key, const QString &userId);

} // namespace ward_requests
