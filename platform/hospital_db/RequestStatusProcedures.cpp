#include "Connection.h"
#include "ProcedureRegistry.h"
#include "Procedures.h"

#include <QLocale>

namespace hospital_db {

namespace {

using db::value::text;

QVariant stationTime(const QVariant &value)
{
    if (value.isNull())
        return {};
    return QLocale::c().toString(db::value::dateTime(value), QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
}

// The admission's cash-assessment lines, in the order entered: key, item, department, quantity,
// amount, assessment number, requesting doctor, description, date and time, user, state ("Given" once
// the cashier issued a receipt, "REVOKED", else "Pending") and remarks. With a station, only the lines
// its users entered.
db::ResultSet assessmentStatus(db::Connection &c, const QVariantList &a)
{
    const QString station = text(a.value(1)).trimmed();
    QVariantList values = {text(a.value(0)).trimmed()};
    QString byStation;
    if (!station.isEmpty()) {
        byStation = QStringLiteral(" AND EXISTS (SELECT 1 FROM PASSWORD..tbpasswordmain u "
                                   "WHERE u.EmployeeID = a.UserID AND u.Station = ?)");
        values.append(station);
    }
    db::ResultSet rs = c.query(QStringLiteral("SELECT a.AssessmentID, a.ItemID, a.RevenueID, a.Quantity, a.Amount, a.Refnum, "
                                              "a.RequestDocName, a.Description, a.TransDate, a.UserID, a.ORNumber, a.RevokeDate, "
                                              "a.Remarks FROM BILLING..tbCashAssessment a WHERE a.IDNum = ?%1 "
                                              "ORDER BY a.TransDate, a.AssessmentID")
                                   .arg(byStation),
                               values);
    QList<QVariantList> rows;
    while (rs.next()) {
        const QString state = !rs.isNull(QStringLiteral("RevokeDate"))              ? QStringLiteral("REVOKED")
                              : !rs.text(QStringLiteral("ORNumber")).trimmed().isEmpty() ? QStringLiteral("Given")
                                                                                          : QStringLiteral("Pending");
        rows.append({rs.value(QStringLiteral("AssessmentID")), rs.value(QStringLiteral("ItemID")),
                     rs.value(QStringLiteral("RevenueID")), rs.value(QStringLiteral("Quantity")),
                     rs.value(QStringLiteral("Amount")), rs.value(QStringLiteral("Refnum")),
                     rs.value(QStringLiteral("RequestDocName")), rs.value(QStringLiteral("Description")),
                     stationTime(rs.value(QStringLiteral("TransDate"))), rs.value(QStringLiteral("UserID")), state,
                     rs.value(QStringLiteral("Remarks"))});
    }
    return db::ResultSet::fromRows({QStringLiteral("AssessmentID"), QStringLiteral("ItemID"), QStringLiteral("RevenueID"),
                                    QStringLiteral("Quantity"), QStringLiteral("Amount"), QStringLiteral("AssessNum"),
                                    QStringLiteral("Doctor"), QStringLiteral("Description"), QStringLiteral("TransDate"),
                                    QStringLiteral("UserID"), QStringLiteral("Status"), QStringLiteral("Remarks")},
                                   rows);
}

// Revokes the request while it is still open and, when a station is named, one of that station's, in
// one statement, so that a department or another workstation coming first is never overwritten.
// Answers `Revoked`: 1, or 0 when the request was no longer open to this station.
db::ResultSet revokeRequest(db::Connection &c, const QVariantList &a)
{
    bool numeric = false;
    const qint64 requestNum = text(a.value(0)).trimmed().toLongLong(&numeric);
    int revoked = 0;
    if (numeric) {
        const QString station = text(a.value(3)).trimmed();
        QVariantList values = {text(a.value(1)).trimmed(), text(a.value(2)), requestNum};
        QString ofStation;
        if (!station.isEmpty()) {
            ofStation = QStringLiteral(" AND TRIM(COALESCE(StationID, '')) = ?");
            values.append(station);
        }
        revoked = c.execute(QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'R', RevokeBy = ?, "
                                           "RevokeDate = GETDATE(), RevokeRemarks = ? "
                                           "WHERE RequestNum = ? AND TRIM(COALESCE(RecordStatus, '')) = ''%1")
                                .arg(ofStation),
                            values);
    }
    return db::ResultSet::fromRows({QStringLiteral("Revoked")}, {{revoked}});
}

} // namespace

void registerRequestStatusProcedures(db::ProcedureRegistry &registry)
{
    registry.add(QStringLiteral("STATION..sp_Nurse_Clinical_AssessmentStatus"),
                 {db::param(QStringLiteral("IdNum")), db::optionalParam(QStringLiteral("StationID"))}, db::ProcAccess::Reads,
                 assessmentStatus);
    registry.add(QStringLiteral("STATION..sp_Nurse_Revoke_Request"),
                 {db::param(QStringLiteral("RequestNum")), db::param(QStringLiteral("UserID")),
                  db::param(QStringLiteral("Remarks")), db::optionalParam(QStringLiteral("StationID"))},
                 db::ProcAccess::Writes, revokeRequest);
}

} // namespace hospital_db
