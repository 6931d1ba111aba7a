/*
 * Reads a patient's earlier stays and the medicines or radiology results of one stay. Both public
 * methods attach to the named connection first and throw when that fails, then run one query and
 * pass its rows through withDateText, which copies them into a new result set with the display
 * headings and converts the date columns.
 */
#include "clsConfinement.h"
#include "clsConfinementResults.h"
#include "result_rows.h"

#include "Connection.h"
#include "DbError.h"
#include "PatientList.h"


namespace components {

// The headings replace the query's column names by position, so they must follow the SELECT list
// in number and order; dateColumns are zero-based positions in that same list. The result set
// comes by value because reading it to the end uses it up.
db::ResultSet withDateText(db::ResultSet rs, const QStringList &columns, const QList<int> &dateColumns)
{
    QList<QVariantList> rows;
    while (rs.next()) {
        QVariantList row = rs.row();
        for (int c : dateColumns)
            row[c] = hospital_db::listDateValue(row[c]);
        rows.append(row);
    }
    return db::ResultSet::fromRows(columns, rows);
}

// Maps a revenue code to the table and column names its query is built from. The comparison is
// exact and case-sensitive; any other text, the empty one included, gives nullptr.
const RadiologyDepartment *radiologyDepartment(const QString &revenue)
{
    static const std::pair<const char *, RadiologyDepartment> departments[] = {
        {"XR", {"RADIOLOGY..tbXRResult", "BUILD_FILE..tbCoXrayExam", "XrayExamID", "XrayExam"}},
        {"US", {"RADIOLOGY..tbUlResult", "BUILD_FILE..tbCoUltraExam", "UltraExamID", "UltraExam"}},
        {"CT", {"RADIOLOGY..tbCTResult", "BUILD_FILE..tbCoCTExam", "CTExamID", "CTExam"}},
    };
    // Binding by reference matters: the returned address must be that of the static entry, not of
    // a copy that ends with the loop.
    for (const auto &[code, department] : departments)
        if (revenue == QLatin1String(code))
            return &department;
    return nullptr;
}

// Takes the result of attach, so that the lines after it can use connection() without a test of
// their own.
void attachOrThrow(bool attached)
{
    if (!attached)
        throw db::DbError(QStringLiteral("The connection string names no open connection."), QStringLiteral("08003"));
}

db::ResultSet clsConfinement::GetConfinementPeriod(const QString &connectionString, const QString &hospNum,
                                                   const QDateTime &admissionDate)
{
    attachOrThrow(attach(connectionString));
    // Up to the end of that day, so that the admission of that date is itself listed.
    const QDateTime until = admissionDate.isValid() ? QDateTime(admissionDate.date().addDays(1), QTime(0, 0))
                                                    : QDateTime(QDate(9999, 12, 31), QTime(0, 0));
    // The limit is exclusive: an admission date of 2024-03-05 14:30 gives 2024-03-06 00:00, so a
    // stay begun at 23:59 on the 5th is listed. The out-patient half selects NULL for the room
    // because both halves of a UNION need the same number of columns. The number and the limit are
    // bound twice, once for each half.
    db::ResultSet rs = connection().query(
        QStringLiteral("SELECT IDNum, AdmDate, DcrDate, RoomID FROM ("
                       " SELECT IDNum, AdmDate, DcrDate, RoomID FROM PATIENT_DATA..tbPatient WHERE HospNum = ? AND AdmDate < ?"
                       " UNION ALL"
                       " SELECT IDNum, AdmDate, DcrDate, NULL FROM PATIENT_DATA..tbOutPatient WHERE HospNum = ? AND AdmDate < ?"
                       ") c ORDER BY AdmDate DESC, IDNum DESC"),
        {hospNum.trimmed(), until, hospNum.trimmed(), until});
    // Positions 1 and 2 are AdmDate and DcrDate; adding a column to the SELECT before them means
    // moving these too.
    return withDateText(std::move(rs),
                        {QStringLiteral("Admision No."), QStringLiteral("Admision Date/Time"),
                         QStringLiteral("Discharged Date/Time"), QStringLiteral("Room")},
                        {1, 2});
}

db::ResultSet clsConfinementResults::GetConfinementResults(const QString &connectionString, const QString &idNum,
                                                           const QString &kind)
{
    attachOrThrow(attach(connectionString));
    const QString id = idNum.trimmed();
    if (kind == medicines()) {
        // The inner joins leave out movements whose item or location has no master row, while the
        // left join keeps those without a known dosage, with a Null there. SequenceNumber settles
        // the order of movements with the same TransDate.
        db::ResultSet rs = connection().query(
            QStringLiteral("SELECT s.TransDate, m.ItemName, d.Frequency, s.Quantity "
                           "FROM INVENTORY..tbInvStockcard s "
                           "JOIN INVENTORY..tbInvMaster m ON m.ItemID = s.ItemId "
                           "JOIN INVENTORY..tbInvLocation l ON l.LocationID = s.LocationID "
                           "LEFT JOIN BUILD_FILE..tbCoDosage d ON d.DosageID = s.DosageID "
                           "WHERE s.IDNum = ? AND s.MovementType = 1 AND l.InventoryType = 'P' "
                           "ORDER BY s.TransDate, s.SequenceNumber"),
            {id});
        return withDateText(std::move(rs),
                            {QStringLiteral("TransDate"), QStringLiteral("Drug Name"), QStringLiteral("Dosage"),
                             QStringLiteral("Quantity")},
                            {0});
    }
    // A kind that matches none of these leaves the code empty; radiologyDepartment then finds
    // nothing and the method ends with the empty result below.
    const QString revenue = kind == xray() ? QStringLiteral("XR")
                            : kind == ultrasound() ? QStringLiteral("US")
                            : kind == ctScan() ? QStringLiteral("CT")
                                               : QString();
    const QStringList columns = {QStringLiteral("Examination"), QStringLiteral("Exam. Date"), QStringLiteral("Interpretation")};
    if (const RadiologyDepartment *d = radiologyDepartment(revenue)) {
        // Only fixed names from the department table are put into the text; the admission number
        // is bound. For XR the join reads x.XrayExamID = r.ItemCode and the first column is
        // x.XrayExam, or the item code itself when the catalogue has no such exam.
        db::ResultSet rs = connection().query(
            QStringLiteral("SELECT COALESCE(x.%3, r.ItemCode), r.TransDate, r.Interpretation FROM %1 r "
                           "LEFT JOIN %2 x ON x.%4 = r.ItemCode "
                           "WHERE r.IdNum = ? ORDER BY r.TransDate, r.ResultID")
                .arg(QLatin1String(d->results), QLatin1String(d->catalogue), QLatin1String(d->name), QLatin1String(d->key)),
            {id});
        return withDateText(std::move(rs), columns, {1});
    }
    // Keeps the same headings without rows, so a caller can show the grid for an unknown kind just
    // as for a stay without results.
    return db::ResultSet::fromRows(columns, {});
}

} // namespace components
