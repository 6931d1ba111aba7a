/*
 * Registers read procedures that feed a nurse station's alerts: results to print, panic values,
 * revoked requests and a count of pending discharge notices. Each is stored in the registry under
 * its procedure name with a lambda that gets the connection and the arguments by position. Two of
 * them hand back the query's own result set; the other two read the rows through, turn dates into
 * display text and rebuild a result set, so the column names and the values must be kept in the
 * same order. Nothing here writes: a row leaves a list when the date column that its query tests
 * for Null has been filled in elsewhere.
 */
#include "Connection.h"
#include "ProcedureRegistry.h"
#include "Procedures.h"

#include <QLocale>

namespace hospital_db {

namespace {

// Shortens the parameter lists below; the position of a parameter in its list is the index its
// lambda reads from `args`.
db::ProcedureParam p(const char *name) { return db::param(QString::fromLatin1(name)); }

// "mm/dd/yyyy hh:mm:ss AM/PM", as the station's lists show a date and time; empty for Null.
QString listDateTime(const QVariant &value)
{
    // A Null column gives an invalid date here, which the next line turns into an empty string
    // instead of a made-up date.
    const QDateTime t = db::value::dateTime(value);
    // The English locale keeps the AM/PM marker the same whatever language the machine runs in.
    // With AP in the format, hh counts twelve hours: 14:07:09 on 5 March 2024 becomes "03/05/2024
    // 02:07:09 PM".
    return t.isValid() ? QLocale(QLocale::English).toString(t, QStringLiteral("MM/dd/yyyy hh:mm:ss AP")) : QString();
}

// The station's revoked requests: every one, or (`waiting`) those the station has not acknowledged.
db::ResultSet revokedRequests(db::Connection &c, const QString &station, bool waiting)
{
    // The exam's name from the catalogue of its department; the code alone where no catalogue knows it.
    db::ResultSet rows = c.query(
        QStringLiteral(
            "SELECT f.RequestNum, COALESCE(m.LastName, '') AS LastName, COALESCE(m.FirstName, '') AS FirstName, "
            "COALESCE(m.MiddleName, '') AS MiddleName, "
            "COALESCE(lb.LabExam, xr.XrayExam, us.UltraExam, '') || ' (' || f.ItemID || ')' AS ExamName, "
            "f.RevokeDate, COALESCE(f.RevokeBy, '') AS RevokeBy, COALESCE(f.RevokeRemarks, '') AS Remarks, f.IdNum, "
            "f.RevAcknow_Date, COALESCE(f.RevAcknow_UserID, '') AS RevAcknow_UserID, f.RequestDate "
            "FROM STATION..tbNurseCommunicationFile f "
            "LEFT OUTER JOIN PATIENT_DATA..tbMaster m ON m.HospNum = f.HospNum "
            "LEFT OUTER JOIN BUILD_FILE..tbCoLabExam lb ON f.RevenueID = 'LB' AND lb.LabExamID = f.ItemID "
            "LEFT OUTER JOIN BUILD_FILE..tbCoXrayExam xr ON f.RevenueID = 'XR' AND xr.XrayExamID = f.ItemID "
            "LEFT OUTER JOIN BUILD_FILE..tbCoUltraExam us ON f.RevenueID = 'US' AND us.UltraExamID = f.ItemID "
            "WHERE f.StationID = ? AND f.RecordStatus = 'R'%1 "
            "ORDER BY f.RevokeDate DESC, f.RequestNum DESC")
            .arg(waiting ? QStringLiteral(" AND f.RevAcknow_Date IS NULL") : QString()),
        {station});
    // The rows are copied so that three dates can become text and a status can be added. The exam
    // arrives already joined with its code: "CBC" with item 12 reads "CBC (12)".
    QList<QVariantList> out;
    // Values go in by position and must follow the headings given to fromRows below, thirteen of
    // each. The last is the status: "A" once the station has acknowledged the revocation, empty
    // before. With `waiting` the query keeps just the unacknowledged rows, so the status is then
    // empty throughout.
    while (rows.next())
        out.append({rows.integer64(QStringLiteral("RequestNum")), rows.text(QStringLiteral("LastName")),
                    rows.text(QStringLiteral("FirstName")), rows.text(QStringLiteral("MiddleName")),
                    rows.text(QStringLiteral("ExamName")), listDateTime(rows.value(QStringLiteral("RevokeDate"))),
                    rows.text(QStringLiteral("RevokeBy")), rows.text(QStringLiteral("Remarks")),
                    rows.text(QStringLiteral("IdNum")), listDateTime(rows.value(QStringLiteral("RevAcknow_Date"))),
                    rows.text(QStringLiteral("RevAcknow_UserID")), listDateTime(rows.value(QStringLiteral("RequestDate"))),
                    rows.isNull(QStringLiteral("RevAcknow_Date")) ? QString() : QStringLiteral("A")});
    // The acknowledgement columns lose the underscore they have in the table: readers of this
    // result ask for RevAcknowDate and RevAcknowBy, not for RevAcknow_Date and RevAcknow_UserID.
    return db::ResultSet::fromRows({QStringLiteral("RequestNum"), QStringLiteral("LastName"), QStringLiteral("FirstName"),
                                    QStringLiteral("MiddleName"), QStringLiteral("ExamName"), QStringLiteral("RevokeDate"),
                                    QStringLiteral("RevokeBy"), QStringLiteral("Remarks"), QStringLiteral("IdNum"),
                                    QStringLiteral("RevAcknowDate"), QStringLiteral("RevAcknowBy"),
                                    QStringLiteral("RequestDate"), QStringLiteral("Status")},
                                   out);
}

} // namespace

// Adds the procedures to the given registry. The lambdas capture nothing and work from the
// connection and arguments of the call, so no state is kept between calls.
void registerAlertProcedures(db::ProcedureRegistry &registry)
{
    // Results verified for the station's requests that it has not printed yet, oldest first.
    registry.add(QStringLiteral("STATION..sp_Nurse_Get_ResultsAutoPrint"), {p("StationCode")}, db::ProcAccess::Reads,
                 [](db::Connection &c, const db::Params &args) {
                     // Takes in every department's results, unlike the laboratory and radiology
                     // lists, which filter on RevenueID. A row drops out once
                     // sp_Comm_UpdateMasterFile has set its PrintedDate. AutoPrintID settles the
                     // order of results verified at the same moment, and the dates go out as the
                     // database gives them.
                     return c.query(QStringLiteral("SELECT AutoPrintID, RequestNum, IdNum, RevenueID, ItemID, VerifiedDate, "
                                                   "VerifiedBy FROM STATION..tbNurseResultsAutoPrint "
                                                   "WHERE StationID = ? AND PrintedDate IS NULL ORDER BY VerifiedDate, AutoPrintID"),
                                    {db::value::text(args.at(0)).trimmed()});
                 });

    // Panic values of the station's patients that no nurse of the station has read yet, newest first.
    // Columns by position: hospital number, admission, last, first and middle name, reference number,
    // exam, panic limit, result, unit, result date, request number.
    registry.add(QStringLiteral("STATION..GetLBAbnormalResult"), {p("StationCode")}, db::ProcAccess::Reads,
                 [](db::Connection &c, const db::Params &args) {
                     // The outer joins keep a panic value in the list even when the patient or the
                     // exam is not found: the names are then blank and the exam shows its code. An
                     // inner join would silently drop such an alert.
                     db::ResultSet rs = c.query(QStringLiteral(
                                                    "SELECT v.HospNum, v.IdNum, m.LastName, m.FirstName, m.MiddleName, "
                                                    "v.ReferenceNum, COALESCE(e.LabExam, v.LabExamID) AS Exam, v.PanicLimit, "
                                                    "v.Result, v.Unit, v.ResultDate, v.RequestNum "
                                                    "FROM LABORATORY..tbLBPanicValues v "
                                                    "LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = v.HospNum "
                                                    "LEFT JOIN BUILD_FILE..tbCoLabExam e ON e.LabExamID = v.LabExamID "
                                                    "WHERE v.StationID = ? AND v.ReadDate IS NULL "
                                                    "ORDER BY v.ResultDate DESC, v.PanicID DESC"),
                                                {db::value::text(args.at(0)).trimmed()});
                     // These names must stand in the order of the SELECT above, because the loop
                     // below reads the query by index and not by name. A column added to one has
                     // to be added to the other at the same place.
                     const QStringList columns = {QStringLiteral("HospNum"),    QStringLiteral("IdNum"),
                                                  QStringLiteral("LastName"),   QStringLiteral("FirstName"),
                                                  QStringLiteral("MiddleName"), QStringLiteral("ReferenceNum"),
                                                  QStringLiteral("Exam"),       QStringLiteral("PanicLimit"),
                                                  QStringLiteral("Result"),     QStringLiteral("Unit"),
                                                  QStringLiteral("ResultDate"), QStringLiteral("RequestNum")};
                     QList<QVariantList> rows;
                     while (rs.next()) {
                         QVariantList row;
                         // Index 10 is ResultDate, counting HospNum as 0; it is formatted as a
                         // date and the other columns are passed on as text. A column inserted
                         // before it moves the date, and the 10 must move with it.
                         for (int i = 0; i < columns.size(); ++i)
                             row.append(i == 10 ? QVariant(listDateTime(rs.value(i))) : QVariant(rs.text(i)));
                         rows.append(row);
                     }
                     return db::ResultSet::fromRows(columns, rows);
                 });

    // The station's revoked requests: with 0 every one, acknowledged or not; with 1 those still waiting
    // for the station's acknowledgement.
    registry.add(QStringLiteral("STATION..LoadRevokedRequests"), {p("StationCode"), p("WaitingOnly")},
                 db::ProcAccess::Reads, [](db::Connection &c, const db::Params &args) {
                     // Any number other than 0 asks for the waiting requests alone. The station
                     // code is trimmed because it is compared for equality in the query.
                     return revokedRequests(c, db::value::text(args.at(0)).trimmed(), db::value::integer(args.at(1)) != 0);
                 });

    // Discharge orders sent for admissions that the operating room has not cleared yet.
    registry.add(QStringLiteral("STATION..spOR_LoadDischargeNoticeCount"), {}, db::ProcAccess::Reads,
                 [](db::Connection &c, const db::Params &) {
                     // Gives one row, recCount, covering all stations. It counts notices, so two
                     // open notices for one admission add 2. A clearance row for 'OR' whose
                     // ClearDate is still Null does not clear the admission; the notice goes on
                     // counting until that date is filled.
                     return c.query(QStringLiteral(
                         "SELECT COUNT(*) AS recCount FROM STATION..TBNURSEDISCHARGENOTICE n "
                         "WHERE n.RECORDSTATUS IN ('S', 'F') AND NOT EXISTS (SELECT 1 FROM STATION..tbNurseDepartmentClearance d "
                         "WHERE d.IDNum = n.IDNUM AND d.DepartmentCode = 'OR' AND d.ClearDate IS NOT NULL)"));
                 });
}

} // namespace hospital_db
