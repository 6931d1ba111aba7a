/*
 * Answers what a station asks about examinations: whether an item is already pending or was done
 * today, which specimens an exam takes, how a request stands, which exams a profile holds and
 * whether an exam has a fixed rate. The handlers only read. The two item checks share one
 * parameter list and pass their rows through timesOf and stationTime, which turn times into
 * display text; the other three hand back the query's rows as they are. The fixed rate is
 * registered as an SQL function that picks the exam table by a two-letter code, and a code outside
 * its list gives Null.
 */
#include "Connection.h"
#include "ProcedureRegistry.h"
#include "Procedures.h"

#include <QLocale>

namespace hospital_db {

namespace {

// "mm/dd/yyyy hh:mm:ss AM/PM", as the stations show request and process times.
QString stationTime(const QVariant &value)
{
    // Null becomes an empty text here, before the conversion to a date and time.
    if (value.isNull())
        return {};
    // The C locale keeps digits and AM/PM the same whatever the machine's settings. AP makes the
    // hours run to 12, so 14:05:09 is shown as 02:05:09 PM.
    return QLocale::c().toString(db::value::dateTime(value), QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
}

// The times of the rows' first column as station times, one row each; a Null time is no row.
db::ResultSet timesOf(db::ResultSet rows, const QString &column)
{
    // Dropping Null matters for checkExamPosted: MAX over no rows still gives one row holding
    // Null, and the caller would take it for an item already done. Only the first column is read,
    // by position, so the query must select the time first.
    QList<QVariantList> out;
    while (rows.next())
        if (!rows.value(0).isNull())
            out.append({stationTime(rows.value(0))});
    return db::ResultSet::fromRows({column}, out);
}

// The request still pending of the same item for the admission, oldest first.
db::ResultSet checkExamStatus(db::Connection &c, const QVariantList &args)
{
    // Several pending requests give several rows. They are ordered by request number, not by the
    // date shown.
    return timesOf(c.query(QStringLiteral("SELECT RequestDate FROM STATION..tbNurseCommunicationFile "
                                          "WHERE IdNum = ? AND ItemID = ? AND RevenueID = ? "
                                          "AND COALESCE(TRIM(RecordStatus), '') = '' ORDER BY RequestNum"),
                           {args.at(0), args.at(1), args.at(2)}),
                   QStringLiteral("Requestdate"));
}

// When the item was last done for the admission today: a request that the department processed, or a
// drug or supply posted to the patient's stock card.
db::ResultSet checkExamPosted(db::Connection &c, const QVariantList &args)
{
    // The day's bounds are SQL expressions built by the dialect, so the database's clock decides
    // what today is. The range is half open: 23:59:59 today counts, midnight tomorrow does not.
    const db::Dialect &d = c.dialect();
    const QString today = d.dateOnly(QStringLiteral("GETDATE()"));
    const QString tomorrow = d.addDays(today, QStringLiteral("1"));
    // The same three arguments are bound twice, once for each half of the union, while %1 and %2
    // are filled wherever they occur. MAX over both halves leaves the later of the two times.
    return timesOf(
        c.query(QStringLiteral("SELECT MAX(ProcessDate) AS ProcessDate FROM ("
                               "SELECT ProcessDate FROM STATION..tbNurseCommunicationFile "
                               "WHERE IdNum = ? AND ItemID = ? AND RevenueID = ? AND RecordStatus = 'X' "
                               "AND ProcessDate >= %1 AND ProcessDate < %2 "
                               "UNION ALL SELECT TransDate FROM INVENTORY..tbInvStockcard "
                               "WHERE IDNum = ? AND ItemId = ? AND RevenueID = ? AND TransType = 'C' "
                               "AND MovementType = 1 AND Quantity > 0 AND TransDate >= %1 AND TransDate < %2"
                               ") posted")
                    .arg(today, tomorrow),
                {args.at(0), args.at(1), args.at(2), args.at(0), args.at(1), args.at(2)}),
        QStringLiteral("ProcessDate"));
}

// The inner join leaves out a specimen that is not in the specimen file, and an exam without
// specimens gives no rows.
db::ResultSet labExamSpecimen(db::Connection &c, const QVariantList &args)
{
    return c.query(QStringLiteral("SELECT s.SpecimenID AS Code, s.Specimen AS Description "
                                  "FROM BUILD_FILE..tbCoLabExamSpecimen e "
                                  "JOIN BUILD_FILE..tbCoLabSpecimen s ON s.SpecimenID = e.SpecimenID "
                                  "WHERE e.LabExamID = ? ORDER BY s.SpecimenID"),
                   {args.at(0)});
}

db::ResultSet checkRequest(db::Connection &c, const QVariantList &args)
{
    // The request number is compared as an integer, so other text is answered here with an empty
    // result and never reaches the database: " 4512 " is looked up as 4512, while "45A" and an
    // empty text give no columns and no rows.
    bool numeric = false;
    const qint64 requestNum = db::value::text(args.at(0)).trimmed().toLongLong(&numeric);
    if (!numeric)
        return db::ResultSet::fromRows({}, {});
    return c.query(QStringLiteral("SELECT StationID, RecordStatus, RevokeBy, RevokeDate, ProcessBy, ProcessDate "
                                  "FROM STATION..tbNurseCommunicationFile WHERE RequestNum = ?"),
                   {requestNum});
}

// The exam table is joined twice, once to name the exam in the profile and once to name the
// profile, which is itself an exam. Outer joins keep an exam whose name is not on file, with Null
// for the name.
db::ResultSet profileList(db::Connection &c, const QVariantList &args)
{
    return c.query(QStringLiteral("SELECT p.LabExamID AS ExamID, m.LabExam AS ExamName, p.ProfileID, "
                                  "f.LabExam AS ProfileName FROM BUILD_FILE..tbCoLabProfile p "
                                  "LEFT OUTER JOIN BUILD_FILE..tbCoLabExam m ON m.LabExamID = p.LabExamID "
                                  "LEFT OUTER JOIN BUILD_FILE..tbCoLabExam f ON f.LabExamID = p.ProfileID "
                                  "WHERE p.ProfileID = ? ORDER BY p.LabExamID"),
                   {args.at(0)});
}

} // namespace

void registerExamProcedures(db::ProcedureRegistry &registry)
{
    // Both item checks read these by position, so the order must stay admission, item, revenue
    // code.
    const QList<db::ProcedureParam> item = {db::param(QStringLiteral("IdNum")), db::param(QStringLiteral("Code")),
                                            db::param(QStringLiteral("RevenueID"))};
    registry.add(QStringLiteral("STATION..Nurse_CheckExamStatus"), item, db::ProcAccess::Reads, checkExamStatus);
    registry.add(QStringLiteral("STATION..Nurse_CheckExam_Posted"), item, db::ProcAccess::Reads, checkExamPosted);
    registry.add(QStringLiteral("STATION..sp_Nurse_GetLabExam_Specimen"), {db::param(QStringLiteral("LabExamID"))},
                 db::ProcAccess::Reads, labExamSpecimen);
    registry.add(QStringLiteral("STATION..sp_Nurse_Check_Request"), {db::param(QStringLiteral("RequestNum"))},
                 db::ProcAccess::Reads, checkRequest);
    // The parameter is called ExamID, but the handler matches it against ProfileID: it takes the
    // profile and lists its exams.
    registry.add(QStringLiteral("STATION..sp_Nurse_Get_ProfileList"), {db::param(QStringLiteral("ExamID"))},
                 db::ProcAccess::Reads, profileList);
    // Null (no such exam, or no flag) counts as a fixed rate; the callers decide on "Y".
    registry.addFunction(QStringLiteral("BUILD_FILE.dbo.fn_isExamFixedRate"), {QStringLiteral("TEXT"), QStringLiteral("TEXT")},
                         QStringLiteral("TEXT"),
                         QStringLiteral("SELECT CASE $1 "
                                        "WHEN 'LB' THEN (SELECT FixRate FROM BUILD_FILE..tbCoLabExam WHERE LabExamID = $2) "
                                        "WHEN 'XR' THEN (SELECT FixRate FROM BUILD_FILE..tbCoXrayExam WHERE XrayExamID = $2) "
                                        "WHEN 'US' THEN (SELECT FixRate FROM BUILD_FILE..tbCoUltraExam WHERE UltraExamID = $2) "
                                        "WHEN 'CT' THEN (SELECT FixRate FROM BUILD_FILE..tbCoCTExam WHERE CTExamID = $2) "
                                        "WHEN 'HS' THEN (SELECT FixRate FROM BUILD_FILE..tbCoHSExam WHERE HSExamID = $2) "
                                        "WHEN 'NU' THEN (SELECT FixRate FROM BUILD_FILE..tbCoNucExam WHERE NucExamID = $2) "
                                        "WHEN 'PT' THEN (SELECT FixRate FROM BUILD_FILE..tbCoPTExam WHERE PTExamID = $2) "
                                        "END"),
                         11300);
}

} // namespace hospital_db
