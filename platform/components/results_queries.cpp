/*
 * Fetches the results recorded under one IdNum, from the laboratory's log book or from a radiology
 * department's tables, as `kind` selects. withDateText() then names the columns and turns the
 * dates into text.
 */
#include "clsResults.h"
#include "result_rows.h"

#include "Connection.h"

namespace components {

db::ResultSet clsResults::GetResults(const QString &connectionString, const QString &idNum, const QString &kind)
{
    // connection() is used below, so the attach has to succeed first; a connection string with no
    // open connection ends in an exception here.
    attachOrThrow(attach(connectionString));
    const QString id = idNum.trimmed();
    if (kind == laboratory()) {
        // The section of the result, else the exam's own.
        db::ResultSet rs = connection().query(
            QStringLiteral("SELECT l.RequestNum, l.Resultdate, l.LabExamID, e.LabExam, s.SectionName, l.Reference "
                           "FROM LABORATORY..TBLABLOGBOOK l "
                           "LEFT JOIN BUILD_FILE..tbCoLabExam e ON e.LabExamID = l.LabExamID "
                           "LEFT JOIN LABORATORY..tbLabSection s ON s.LabSectionID = COALESCE(l.LabSectionID, e.LabSectionID) "
                           "WHERE l.IdNum = ? ORDER BY l.LogBookID"),
            {id});
        // The names go by position, so they must follow the SELECT; 1 is Resultdate, counting from
        // 0.
        return withDateText(std::move(rs),
                            {QStringLiteral("RequestNum"), QStringLiteral("Resultdate"), QStringLiteral("LabExamID"),
                             QStringLiteral("LabExam"), QStringLiteral("SectionName"), QStringLiteral("Reference")},
                            {1});
    }
    const QStringList columns = {QStringLiteral("TRANS. NO"),    QStringLiteral("EXAM. NAME"),
                                 QStringLiteral("TRANS. DATE"),  QStringLiteral("RESULT DATE"),
                                 QStringLiteral("DR. LASTNAME"), QStringLiteral("DR. FIRSTNAME"),
                                 QStringLiteral("Dr. MiddleName"), QStringLiteral("Interpretation")};
    // A kind that is none of these gets no revenue code, so no department is found and the method
    // falls through to the empty result.
    const QString revenue = kind == xray() ? QStringLiteral("XR")
                            : kind == ultrasound() ? QStringLiteral("US")
                            : kind == ctScan() ? QStringLiteral("CT")
                                               : QString();
    if (const RadiologyDepartment *t = radiologyDepartment(revenue)) {
        // Table and column names cannot be bound as parameters, so they come from the department's
        // record, while the id stays bound. The left joins keep a result whose exam or doctor is
        // not on file.
        db::ResultSet rs = connection().query(
            QStringLiteral("SELECT r.Requestnum, x.%3, r.TransDate, r.ResultDate, d.LastName, d.FirstName, d.MiddleName, "
                           "r.Interpretation FROM %1 r "
                           "LEFT JOIN %2 x ON x.%4 = r.ItemCode "
                           "LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = r.RadCode "
                           "WHERE r.IdNum = ? ORDER BY r.ResultID")
                .arg(QLatin1String(t->results), QLatin1String(t->catalogue), QLatin1String(t->name), QLatin1String(t->key)),
            {id});
        return withDateText(std::move(rs), columns, {2, 3});
    }
    // An unknown kind still gets the radiology headings, with no rows.
    return db::ResultSet::fromRows(columns, {});
}

} // namespace components
