/*
 * Builds the tables of vital signs and of department requests for one admission. Each function
 * runs a single query, walks its rows, turns dates into display text, and repacks the values into
 * a new result set under the headings to be shown. Values and headings are matched by position
 * alone, so a column added, moved or dropped in one list needs the same change in the other.
 * Callers must ask for the new headings, not the database's column names.
 */
#include "request_queries.h"

#include "Connection.h"

#include <QLocale>

namespace components {

namespace {

// The C locale keeps the form the same on every workstation: 14:07 on 5 March 2024 gives
// "03/05/2024 02:07 PM". Seconds are dropped, and an invalid time gives empty text.
QString shown(const QDateTime &t)
{
    return t.isValid() ? QLocale::c().toString(t, QStringLiteral("MM/dd/yyyy hh:mm AP")) : QString();
}

} // namespace

// Readings come oldest first, with TransNum deciding between equal times. An admission without
// readings gives a result set that has headings but no rows.
db::ResultSet vitalSignReadings(db::Connection &c, const QString &idNum)
{
    // The encoder is shown by name when NInitial matches a user's EmployeeID; otherwise NInitial
    // itself is shown, so readings by unknown users are kept. TRIM removes the blank left by a
    // missing middle name.
    db::ResultSet rs = c.query(
        QStringLiteral("SELECT v.TRANSDATE, v.BP, v.TEMPERATURE, v.RESPRATE, v.PULSERATE, v.O2Sat, "
                       "CASE WHEN u.EmployeeID IS NULL THEN COALESCE(v.NInitial, '') ELSE "
                       "TRIM(COALESCE(u.LastName, '') || ', ' || COALESCE(u.FirstName, '') || ' ' || "
                       "COALESCE(u.MiddleName, '')) END AS Encoder, v.ProcItemID, v.Protocol, v.Remarks, v.Remarks2, "
                       "v.ScheduleTime, v.TransNum "
                       "FROM STATION..tbNurseVitalSigns v LEFT JOIN PASSWORD..tbpasswordmain u ON u.EmployeeID = v.NInitial "
                       "WHERE v.IDNUM = ? ORDER BY v.TRANSDATE, v.TransNum"),
        {idNum.trimmed()});
    QList<QVariantList> rows;
    // A missing schedule time stays NULL rather than becoming empty text, so a reader can still
    // test for it.
    while (rs.next())
        rows.append({shown(rs.dateTime(QStringLiteral("TRANSDATE"))), rs.value(QStringLiteral("BP")),
                     rs.value(QStringLiteral("TEMPERATURE")), rs.value(QStringLiteral("RESPRATE")),
                     rs.value(QStringLiteral("PULSERATE")), rs.value(QStringLiteral("O2Sat")),
                     rs.value(QStringLiteral("Encoder")), rs.value(QStringLiteral("ProcItemID")),
                     rs.value(QStringLiteral("Protocol")), rs.value(QStringLiteral("Remarks")),
                     rs.value(QStringLiteral("Remarks2")),
                     rs.isNull(QStringLiteral("ScheduleTime")) ? QVariant() : QVariant(shown(rs.dateTime(QStringLiteral("ScheduleTime")))),
                     rs.value(QStringLiteral("TransNum"))});
    return db::ResultSet::fromRows({QStringLiteral("Date / Time"), QStringLiteral("BLOOD PRESSURE"),
                                    QStringLiteral("Temperature"), QStringLiteral("RESPIRATORY RATE"),
                                    QStringLiteral("Pulse RATE"), QStringLiteral("Oxygen Saturation"),
                                    QStringLiteral("Encoder"), QStringLiteral("ItemID"), QStringLiteral("Protocol"),
                                    QStringLiteral("Remarks"), QStringLiteral("Remarks2"), QStringLiteral("ScheduleTime"),
                                    QStringLiteral("TransNum")},
                                   rows);
}

// The state chooses both the filter and the shape of the table: pending requests carry the extra
// column RequestNum at the end, the other states do not.
db::ResultSet admissionRequests(db::Connection &c, const QString &idNum, RequestState state)
{
    // Pending means a status that is NULL or blank. Processed takes every "X", including those
    // that already have a result; the remaining state narrows the same rows to those with a result
    // date. Only these fixed texts enter the SQL through %1, while the admission number is bound.
    const QString where = state == RequestState::Pending      ? QStringLiteral("TRIM(COALESCE(f.RecordStatus, '')) = ''")
                          : state == RequestState::Processed  ? QStringLiteral("f.RecordStatus = 'X'")
                                                              : QStringLiteral("f.RecordStatus = 'X' AND f.ResultDate IS NOT NULL");
    // COALESCE takes the first name found. Each look-up also tests RevenueID, so an ItemID used by
    // two departments cannot pick up the other's name. When no table knows the item, the request's
    // own description is used, and if that is blank, the item code. User names fall back to the
    // stored user code in the same way, also when LastName is NULL, because joining text to NULL
    // gives NULL.
    db::ResultSet rs = c.query(
        // Each name is a look-up of its own by key, not a join: the server plans the read in a moment,
        // where sixteen tables joined took it longer to plan than to run.
        QStringLiteral("SELECT COALESCE("
                       "(SELECT lb.LabExam FROM BUILD_FILE..tbCoLabExam lb WHERE f.RevenueID = 'LB' AND lb.LabExamID = f.ItemID), "
                       "(SELECT xr.XrayExam FROM BUILD_FILE..tbCoXrayExam xr WHERE f.RevenueID = 'XR' AND xr.XrayExamID = f.ItemID), "
                       "(SELECT us.UltraExam FROM BUILD_FILE..tbCoUltraExam us WHERE f.RevenueID = 'US' AND us.UltraExamID = f.ItemID), "
                       "(SELECT ct.CTExam FROM BUILD_FILE..tbCoCTExam ct WHERE f.RevenueID = 'CT' AND ct.CTExamID = f.ItemID), "
                       "(SELECT hs.HSExam FROM BUILD_FILE..tbCoHSExam hs WHERE f.RevenueID = 'HS' AND hs.HSExamID = f.ItemID), "
                       "(SELECT nu.NuclearExam FROM BUILD_FILE..tbCoNucExam nu WHERE f.RevenueID = 'NU' AND nu.NucExamID = f.ItemID), "
                       "(SELECT pt.PTExam FROM BUILD_FILE..tbCoPTExam pt WHERE f.RevenueID = 'PT' AND pt.PTExamID = f.ItemID), "
                       "(SELECT rt.RTSExam FROM BUILD_FILE..tbCoRtsExam rt WHERE f.RevenueID = 'PA' AND rt.RTSExamID = f.ItemID), "
                       "(SELECT au.AudioExam FROM BUILD_FILE..tbCoAudioExam au WHERE f.RevenueID = 'AU' AND au.AudioExamID = f.ItemID), "
                       "(SELECT ne.NeuroExam FROM BUILD_FILE..tbCoNeuroExam ne WHERE f.RevenueID = 'NE' AND ne.NeuroExamID = f.ItemID), "
                       "(SELECT ot.OtherRevenue FROM BUILD_FILE..tbCoOtherRevenue ot "
                       "WHERE ot.OtherSectionID = f.RevenueID AND ot.OtherRevenueID = f.ItemID), "
                       "NULLIF(TRIM(f.Description), ''), f.ItemID) AS Item, "
                       "f.Quantity, f.RevenueID, f.RequestDate, f.ItemID, "
                       "COALESCE((SELECT TRIM(ru.LastName || ', ' || COALESCE(ru.FirstName, '')) FROM PASSWORD..tbpasswordmain ru "
                       "WHERE ru.EmployeeID = f.UserID), f.UserID) AS RequestedBy, "
                       "f.ProcessDate, COALESCE((SELECT TRIM(pu.LastName || ', ' || COALESCE(pu.FirstName, '')) "
                       "FROM PASSWORD..tbpasswordmain pu WHERE pu.EmployeeID = f.ProcessBy), f.ProcessBy) AS ProcessedBy, "
                       "f.ResultDate, COALESCE((SELECT TRIM(xu.LastName || ', ' || COALESCE(xu.FirstName, '')) "
                       "FROM PASSWORD..tbpasswordmain xu WHERE xu.EmployeeID = f.ResultBy), f.ResultBy) AS ResultBy, "
                       "f.Remarks, f.RequestNum "
                       "FROM STATION..tbNurseCommunicationFile f "
                       "WHERE f.IdNum = ? AND %1 ORDER BY f.RequestNum")
            .arg(where),
        {idNum.trimmed()});
    // Reads the row on which `rs` currently stands, so it may be called only inside the loop
    // below. Unlike shown(), it keeps the seconds, and it passes a NULL date on as NULL.
    const auto time = [&](const QString &column) {
        return rs.isNull(column) ? QVariant() : QVariant(QLocale::c().toString(rs.dateTime(column), QStringLiteral("MM/dd/yyyy hh:mm:ss AP")));
    };
    QList<QVariantList> rows;
    while (rs.next()) {
        QVariantList row = {rs.value(QStringLiteral("Item")),        rs.value(QStringLiteral("Quantity")),
                            rs.value(QStringLiteral("RevenueID")),   time(QStringLiteral("RequestDate")),
                            rs.value(QStringLiteral("ItemID")),      rs.value(QStringLiteral("RequestedBy")),
                            time(QStringLiteral("ProcessDate")),     rs.value(QStringLiteral("ProcessedBy")),
                            time(QStringLiteral("ResultDate")),      rs.value(QStringLiteral("ResultBy")),
                            rs.value(QStringLiteral("Remarks"))};
        // Must go with the same test on the headings further down, or the pending table's values
        // and headings would differ in number.
        if (state == RequestState::Pending)
            row.append(rs.value(QStringLiteral("RequestNum")));
        rows.append(row);
    }
    // In the order of the row values above: "DEPT" heads RevenueID and "Code" heads ItemID.
    QStringList names = {QStringLiteral("ITEM DESCRIPTION"),  QStringLiteral("Qty"),          QStringLiteral("DEPT"),
                         QStringLiteral("Request Date/Time"), QStringLiteral("Code"),         QStringLiteral("REQUESTED BY"),
                         QStringLiteral("PROCESS DATE/TIME"), QStringLiteral("PROCESSED BY"), QStringLiteral("RESULT DATE/TIME"),
                         QStringLiteral("RESULT BY"),         QStringLiteral("Remarks")};
    if (state == RequestState::Pending)
        names.append(QStringLiteral("RequestNum"));
    return db::ResultSet::fromRows(names, rows);
}

} // namespace components
