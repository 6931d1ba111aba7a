/*
 * Reads, ages and deletes the row that a document's table holds for one admission. Table names,
 * column names and the age date expression are put into the SQL as text, while the admission
 * number and the other compared values are bound as parameters. Callers therefore supply the names
 * from their own code, not from typed entries. Each function works on the connection it is given,
 * and a delete opens its own transaction there.
 */
#include "admission_records.h"

#include "Connection.h"
#include "PatientAge.h"
#include "PatientContext.h"
#include "StationLog.h"
#include "Transaction.h"

namespace nursing_documents {

namespace {

QString unquoted(QString column)
{
    return column.remove(u'"');
}

} // namespace

std::optional<QVariantHash> admissionRecord(db::Connection &c, const QString &table, const QString &keyColumn,
                                            const QStringList &columns, const QString &idNum)
{
    db::ResultSet rs = c.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %3%4")
                                   .arg(columns.join(QStringLiteral(", ")), table, keyColumn, c.dialect().limit(1)),
                               {idNum});
    if (!rs.next())
        return std::nullopt;
    QVariantHash values;
    // The statement needs the quotes but the result set names the column without them, so a column
    // listed as "Date" in quotes is read and stored under plain Date.
    for (const QString &column : columns)
        values.insert(unquoted(column), rs.value(unquoted(column)));
    return values;
}

std::optional<QString> patientAge(db::Connection &c, const QString &idNum, const QString &ageDate)
{
    const QString admissions = core::IsOutpatientId(idNum) ? QStringLiteral("PATIENT_DATA..tbOutPatient")
                                                           : QStringLiteral("PATIENT_DATA..tbPatient");
    db::ResultSet rs = c.query(QStringLiteral("SELECT m.BirthDate AS BirthDate, %1 AS AgeDate FROM %2 a "
                                              "INNER JOIN PATIENT_DATA..tbMaster m ON m.HospNum = a.HospNum "
                                              "WHERE a.IDNum = ?")
                                   .arg(ageDate, admissions),
                               {idNum});
    if (!rs.next())
        return std::nullopt;
    // A found patient without a computable age gives an empty text, which keeps that case apart
    // from the nullopt of a missing row.
    return labComputeAge(rs.dateTime(QStringLiteral("BirthDate")).date(), rs.dateTime(QStringLiteral("AgeDate")).date())
        .value_or(QString());
}

QString deleteAdmissionStatement(const QString &table, const QString &keyColumn)
{
    return QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, keyColumn);
}

void deleteAdmissionRecord(db::Connection &c, const QString &table, const QString &keyColumn, const QString &idNum,
                           const QString &remark, const QString &userId, const QString &station,
                           const QList<std::pair<QString, QVariant>> &alsoMatching)
{
    QString statement = deleteAdmissionStatement(table, keyColumn);
    // The values follow the order of the question marks: the key first, then one for each added
    // condition.
    db::Params values{idNum};
    for (const auto &[column, value] : alsoMatching) {
        statement += QStringLiteral(" AND %1 = ?").arg(column);
        values << value;
    }
    // An exception from the delete or the log leaves before the commit, so neither is kept.
    db::Transaction tx(c);
    c.execute(statement, values);
    core::WriteStationLog(c, idNum, remark, userId, station);
    tx.commit();
}

} // namespace nursing_documents
