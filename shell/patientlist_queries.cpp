/*
 * Runs the reads behind a patient list on the connection the caller passes in, keeping nothing
 * between calls. For a paged list the caller first gets a statement from patientListStatement(),
 * then hands the same object to patientListCount() and patientListPage(), so the count and the
 * pages share one search and its bound values. The other lookups stand apart and take admission
 * numbers or a precaution code.
 */
#include "patientlist_queries.h"

#include "Connection.h"
#include "PatientContext.h"

namespace shell {

db::ResultSet patientList(db::Connection &c, const QString &typeCode, const QString &lastName, const QString &hospNum,
                          const QString &idNum)
{
    return c.call(QStringLiteral("STATION..sp_Get_OR_PatientList"), {typeCode, lastName, hospNum, idNum});
}

hospital_db::PatientListStatement patientListStatement(db::Connection &c, const QString &typeCode,
                                                       const QString &lastName, const QString &hospNum,
                                                       const QString &idNum)
{
    return hospital_db::patientListStatement(c.dialect(), typeCode, lastName, hospNum, idNum);
}

int patientListCount(db::Connection &c, const hospital_db::PatientListStatement &statement)
{
    return db::value::integer(c.scalar(statement.countSql, statement.params));
}

// The two extra placeholders end the text, so their values are appended after the statement's own.
// Negative bounds become 0: first -1 starts at the first row, and count -5 asks for an empty page.
QList<QStringList> patientListPage(db::Connection &c, const hospital_db::PatientListStatement &statement, int first,
                                   int count)
{
    // The page's bounds are bound too, so that every page runs the one prepared statement.
    db::ResultSet rs = c.query(statement.sql + QStringLiteral(" LIMIT ? OFFSET ?"),
                               statement.params + db::Params{qMax(0, count), qMax(0, first)});
    return hospital_db::patientListTexts(rs, statement.inPatients);
}

QHash<QString, QString> precautionCodes(db::Connection &c, const QStringList &idNums)
{
    // In chunks, so that a long list stays within the engines' limits on bound values.
    constexpr qsizetype chunk = 500;
    QHash<QString, QString> codes;
    // With 1,200 numbers the loop runs three queries, of 500, 500 and 200 values. An empty list
    // runs none and gives an empty hash.
    for (qsizetype from = 0; from < idNums.size(); from += chunk) {
        const QStringList part = idNums.mid(from, chunk);
        // One marker for each value of this chunk; the numbers themselves are bound and do not
        // enter the SQL text.
        QStringList markers(part.size(), QStringLiteral("?"));
        db::ResultSet rs = c.query(QStringLiteral("SELECT IDNum, COALESCE(PrecautionID, '1') AS PrecautionID "
                                                  "FROM PATIENT_DATA..tbPatient WHERE IDNum IN (%1)")
                                       .arg(markers.join(u',')),
                                   db::Params(part.cbegin(), part.cend()));
        // Keys are stored upper-cased, so a lookup in the result must use the upper-cased number.
        // If a key comes twice, the later row replaces the earlier.
        while (rs.next())
            codes.insert(rs.text(QStringLiteral("IDNum")).toUpper(), rs.text(QStringLiteral("PrecautionID")));
    }
    return codes;
}

std::optional<qint64> buildPrecautionColour(db::Connection &c, const QString &precautionId)
{
    db::ResultSet rs =
        c.query(QStringLiteral("SELECT Color FROM BUILD_FILE..tbCoPrecautions WHERE PrecautionID = ?"), {precautionId});
    if (!rs.next())
        return std::nullopt;
    return rs.integer64(QStringLiteral("Color"));
}

bool isCVORPatient(db::Connection &c, const QString &idNum)
{
    // A table name cannot be bound as a value, so it is picked from two fixed texts by the kind of
    // number.
    const QString table = core::IsOutpatientId(idNum) ? QStringLiteral("PATIENT_DATA..tbOutPatient")
                                                      : QStringLiteral("PATIENT_DATA..tbPatient");
    db::ResultSet rs = c.query(QStringLiteral("SELECT COALESCE(isCVOR, 0) AS isCVOR FROM %1 WHERE IDNUM = ?").arg(table),
                               {idNum});
    // next() has to succeed before the column is read. An unknown number gives false, as does a
    // null flag, which the query turns into 0.
    return rs.next() && rs.integer(QStringLiteral("isCVOR")) == 1;
}

} // namespace shell
