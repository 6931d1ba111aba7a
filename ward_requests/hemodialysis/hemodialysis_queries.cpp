/*
 * Holds the SQL behind the hemodialysis notification form: patient class lookups, the pick lists,
 * the station's requests, and the sending and revoking of a notification. The reading functions
 * return values or a result set and use an empty optional for "no row". sendNotification runs its
 * own transaction and finds out what became of a commit whose answer was lost, while
 * revokeNotification leaves the transaction to its caller.
 */
#include "hemodialysis_queries.h"

#include "CommitOutcome.h"
#include "Connection.h"
#include "DbError.h"
#include "Dialect.h"
#include "ResultSet.h"
#include "Transaction.h"
#include "UserRights.h"

#include <QLocale>

namespace ward_requests {

namespace {

// Takes the first row of a query with exactly one placeholder, which gets the trimmed number. An
// empty optional means that no row matched, so callers can leave their label alone.
std::optional<QString> firstText(db::Connection &c, const QString &sql, const QString &idNum, const QString &column)
{
    db::ResultSet rs = c.query(sql, {idNum.trimmed()});
    if (!rs.next())
        return std::nullopt;
    return rs.text(column);
}

} // namespace

std::optional<QString> inPatientClass(db::Connection &c, const QString &idNum)
{
    return firstText(c, QStringLiteral("SELECT patientclass FROM PATIENT_DATA..tbPatient2 WHERE idnum = ?"), idNum,
                     QStringLiteral("patientclass"));
}

// An admission number can match several rows; the order makes the one with the lowest ERMasterID
// the answer each time.
std::optional<QString> erPatientClass(db::Connection &c, const QString &idNum)
{
    return firstText(c,
                     QStringLiteral("SELECT patientclassification FROM PATIENT_DATA..tbErMaster WHERE idnum = ? "
                                    "ORDER BY ERMasterID"),
                     idNum, QStringLiteral("patientclassification"));
}

std::optional<QString> outPatientType(db::Connection &c, const QString &idNum)
{
    return firstText(c, QStringLiteral("SELECT patienttype FROM PATIENT_DATA..tbOutPatient WHERE idnum = ?"), idNum,
                     QStringLiteral("patienttype"));
}

QStringList activeAccessTypes(db::Connection &c)
{
    // AccessID is sorted as a number, so 10 follows 9 and not 1. A null status counts as 0 and
    // keeps the entry out.
    db::ResultSet rs = c.query(QStringLiteral("SELECT COALESCE(Description, '') AS Description FROM HEMODIALYSIS..tbHemoAccess "
                                              "WHERE COALESCE(STATUS, 0) = 1 ORDER BY CAST(CAST(AccessID AS TEXT) AS INTEGER)"));
    QStringList out;
    while (rs.next())
        out.append(rs.text(QStringLiteral("Description")));
    return out;
}

db::ResultSet dialyzersStartingWith(db::Connection &c, const QString &typed)
{
    // The condition brings its SQL and its parameters as a pair, so both must go into the same
    // query. The typed text is passed along as a bound value.
    const db::Condition begins = c.dialect().startsWithFolded(QStringLiteral("FoldedDescription"), typed);
    return c.query(QStringLiteral("SELECT DialyzerID AS Code, Description FROM HEMODIALYSIS..tbHemoDialyzer "
                                  "WHERE Status = 1 AND ")
                       + begins.sql + QStringLiteral(" ORDER BY Description"),
                   begins.params);
}

db::ResultSet stationNotifications(db::Connection &c, const QString &station)
{
    return c.call(QStringLiteral("HEMODIALYSIS..sp_Get_Hemodialysis_Request"), {station});
}

// A notification is pending while its recordstatus is null, empty or just spaces. With several,
// the earliest Transdate is returned.
std::optional<QDateTime> pendingNotificationSent(db::Connection &c, const QString &idNum)
{
    db::ResultSet rs = c.query(QStringLiteral("SELECT Transdate FROM HEMODIALYSIS..tbHemo_Communication WHERE idnum = ? "
                                              "AND COALESCE(TRIM(recordstatus), '') = '' ORDER BY Transdate"),
                               {idNum.trimmed()});
    if (!rs.next())
        return std::nullopt;
    return rs.dateTime(QStringLiteral("Transdate"));
}

// Expects the list in the order notificationValues builds it. Returning normally means the commit
// is known to stand; any other outcome is thrown, so the form closes on success alone.
void sendNotification(db::Connection &c, const QStringList &values)
{
    db::Params args;
    for (const QString &v : values)
        args.append(v);
    db::Transaction tx(c);
    // Checked inside the transaction and before the procedure call, so a refusal by exception
    // leaves nothing saved.
    core::RequireStationUser(c, values.value(23));
    c.call(QStringLiteral("HEMODIALYSIS..sp_Save_Hemodialysis_Request"), args);
    // The notification carries its sender and the second it was sent, so they tell whether it stands.
    const QDateTime sent = QLocale::c().toDateTime(values.value(2), QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    // The lookup uses the connection it is handed, because the one that was committing may be
    // gone. The same user may have sent earlier requests for this admission, so each row's time is
    // compared.
    const db::CommitResult commit = db::commitOrLookUp(tx, c, [&](db::Connection &fresh) {
        db::ResultSet rs = fresh.query(QStringLiteral("SELECT DateSent FROM HEMODIALYSIS..tbHemodialysisRequest "
                                                      "WHERE IDNum = ? AND UserID = ?"),
                                       {values.value(1), values.value(23)});
        while (rs.next())
            if (rs.dateTime(QStringLiteral("DateSent")) == sent)
                return true;
        return false;
    });
    if (commit.outcome == db::CommitOutcome::RolledBack)
        throw db::DbError(QStringLiteral("The database stopped answering while the notification was being sent. Once it "
                                         "answered again, the notification was found not sent. Please send it again."),
                          QStringLiteral("08006"), {}, db::ErrorKind::LostConnection);
    // Kept apart from the rolled-back case because the advice differs: there the user is told to
    // send again, here to look at the list first, since the request may already be stored.
    if (commit.outcome == db::CommitOutcome::Unknown)
        throw db::DbError(QStringLiteral("The database stopped answering while the notification was being sent, and it "
                                         "cannot be found out whether it was sent. The list of requests entered shows it "
                                         "once the database answers again."),
                          QStringLiteral("08006"), {}, db::ErrorKind::LostConnection);
}

// Opens no transaction, so that the caller can commit the revocation together with its log row.
// The user check comes first, and an exception from it stops the call.
void revokeNotification(db::Connection &c, const QString &key, const QString &userId)
{
    core::RequireStationUser(c, userId);
    c.call(QStringLiteral("HEMODIALYSIS..sp_Revoke_Hemodialysis_Request"), {key});
}

} // namespace ward_requests
