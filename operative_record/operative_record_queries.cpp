/*
 * Holds the statements and procedure calls behind the operative record: reading, saving, signing,
 * resetting and deleting it, with a few look-ups for its screens. Values travel as bound
 * parameters, while column names are put into the statement text and come from RecordColumn
 * objects or the signing-role table. Text, dates and times are brought to their stored form before
 * they are written. A save or sign-off whose answer cannot be understood is raised as a
 * db::DbError instead of being returned as a result.
 */
#include "operative_record_queries.h"

#include "Connection.h"
#include "CountRows.h"
#include "RecordCodes.h"

namespace operative_record {

namespace {

// Brings a value to the form its column takes. What is not a valid date or time becomes a null
// that still carries its type. A time is sent as text, so five past seven in the morning goes as
// 07:05:00.
QVariant storedValue(const QVariant &value, ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::Text:
        return value.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(storedText(value.toString()));
    case ColumnKind::Date: {
        const QDate d = recordDate(value);
        return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
    }
    case ColumnKind::Time: {
        const QTime t = recordTime(value);
        return t.isValid() ? QVariant(t.toString(QStringLiteral("HH:mm:ss"))) : QVariant(QMetaType(QMetaType::QString));
    }
    case ColumnKind::DateTime: {
        const QDateTime t = db::value::dateTime(value);
        return t.isValid() ? QVariant(t) : QVariant(QMetaType(QMetaType::QDateTime));
    }
    }
    return value;
}

} // namespace

db::ResultSet operativeRecord(db::Connection &c, const QString &hospNum, const QString &idNum, qint64 operatingNum)
{
    return c.call(QStringLiteral("STATION..sp_Get_ORDiagnosis"), {hospNum, idNum, operatingNum});
}

qint64 saveOperativeRecord(db::Connection &c, const QVariantList &arguments, std::vector<SigningRole> *withdrawn)
{
    QVariantList stored = arguments;
    // Works on a copy and touches text only; numbers and dates go through as the caller gave them.
    for (QVariant &value : stored)
        if (value.typeId() == QMetaType::QString)
            value = storedText(value.toString());
    db::ResultSet saved = c.call(QStringLiteral("STATION..sp_Save_ORDiagnosis"), stored);
    // The procedure answers a save with a row, so no row is treated as a failure and the caller
    // never gets a made-up number.
    if (!saved.next())
        throw db::DbError(QStringLiteral("The operative record was not saved."), QStringLiteral("50000"));
    if (withdrawn) {
        // The names come in one text split at "|", and empty pieces are dropped. Each is matched
        // to a role's signature column regardless of case; the roles are appended, so what the
        // caller's vector already holds stays.
        const QStringList columns = saved.text(QStringLiteral("WithdrawnSignatures")).split(u'|', Qt::SkipEmptyParts);
        for (const SigningRoleColumns &r : signingRoles)
            if (columns.contains(r.signId.name(), Qt::CaseInsensitive))
                withdrawn->push_back(r.role);
    }
    return saved.integer64(QStringLiteral("OperatingNum"));
}

int updateRecordColumn(db::Connection &c, qint64 operatingNum, const RecordColumn &column, const QVariant &value)
{
    return c.execute(
        QStringLiteral("UPDATE STATION..tbORMasterFile SET %1 = ? WHERE OperatingNum = ?").arg(column.name()),
        {storedValue(value, column.kind()), operatingNum});
}

int updateRecordColumns(db::Connection &c, qint64 operatingNum, const std::vector<std::pair<RecordColumn, QVariant>> &columns)
{
    // Without columns the statement would have nothing between SET and WHERE.
    if (columns.empty())
        return 0;
    QStringList sets;
    db::Params values;
    // Names and values are added in step, as the placeholders are filled by position. Two columns
    // A and B give "SET A = ?, B = ? WHERE OperatingNum = ?", which is why the operating number is
    // appended last.
    for (const auto &[column, value] : columns) {
        sets << column.name() + QStringLiteral(" = ?");
        values << storedValue(value, column.kind());
    }
    values << operatingNum;
    return c.execute(QStringLiteral("UPDATE STATION..tbORMasterFile SET ") + sets.join(QStringLiteral(", "))
                         + QStringLiteral(" WHERE OperatingNum = ?"),
                     values);
}

SignOffResult signRecord(db::Connection &c, qint64 operatingNum, SigningRole role, const QString &userId,
                         const QString &encipheredCode, const QString &shownSigner)
{
    db::ResultSet rs = c.call(QStringLiteral("STATION..sp_Sign_ORDiagnosis"),
                              {operatingNum, signingRole(role).signId.name(), userId, encipheredCode, shownSigner});
    // No row leaves an empty text, which matches none of the answers below and so ends in the
    // exception. The comparison is exact, including case.
    const QString result = rs.next() ? rs.text(QStringLiteral("Result")) : QString();
    static const std::pair<const char *, SignOffResult> results[] = {
        {"SIGNED", SignOffResult::Signed},
        {"NO RECORD", SignOffResult::NoRecord},
        {"CHANGED", SignOffResult::ChangedElsewhere},
        {"NOT THE SIGNER", SignOffResult::NotTheSigner},
        {"NO SIGNATURE", SignOffResult::NoSignatureOnFile},
    };
    for (const auto &[text, value] : results)
        if (result == QLatin1String(text))
            return value;
    throw db::DbError(QStringLiteral("The sign-off gave no answer it is known by: \"%1\".").arg(result),
                      QStringLiteral("50000"));
}

int clearSignature(db::Connection &c, qint64 operatingNum, SigningRole role)
{
    const SigningRoleColumns &r = signingRole(role);
    // Signer and date go in one statement, so a date cannot be left without its signer.
    return c.execute(QStringLiteral("UPDATE STATION..tbORMasterFile SET %1 = NULL, %2 = NULL WHERE OperatingNum = ?")
                         .arg(r.signId.name(), r.signDate.name()),
                     {operatingNum});
}

int resetRecord(db::Connection &c, qint64 operatingNum, const QString &userId)
{
    db::ResultSet rs = c.call(QStringLiteral("STATION..sp_Reset_ORDiagnosis"), {operatingNum, userId});
    return rs.next() ? rs.integer(QStringLiteral("Deleted")) : 0;
}

int deleteRecord(db::Connection &c, const QString &idNum, qint64 operatingNum)
{
    // The count rows go first: if that fails, the exception leaves the master row in place.
    deleteCountRows(c, idNum, operatingNum);
    return c.execute(QStringLiteral("DELETE FROM STATION..tbORMasterFile WHERE OperatingNum = ?"), {operatingNum});
}

bool isStaffMember(db::Connection &c, const QString &employeeCode)
{
    return c.query(QStringLiteral("SELECT EmployeeID FROM PASSWORD..tbpasswordmain WHERE EmployeeID = ?"),
                   {employeeCode.trimmed()})
        .next();
}

bool isFixedRateOtherRevenue(db::Connection &c, const QString &sectionCode, const QString &itemCode)
{
    // An item that does not exist and one without a fixed rate both give false.
    return c.query(QStringLiteral("SELECT OtherRevenueID FROM BUILD_FILE..tbCoOtherRevenue "
                                  "WHERE OtherSectionID = ? AND OtherRevenueID = ? AND FixRate = 'Y'"),
                   {sectionCode, itemCode})
        .next();
}

db::ResultSet activeOperatingRooms(db::Connection &c)
{
    // A room whose Status is null counts as active.
    return c.query(QStringLiteral("SELECT RoomName AS \"Room Name\" FROM SCHEDULE..tbORRoom "
                                  "WHERE COALESCE(Status, 'Y') = 'Y' ORDER BY SortOrder, RoomID"));
}

db::ResultSet patientOperations(db::Connection &c, const QString &hospNum, bool clinicalOperations)
{
    // frmPatientIndex reads the rows by column position, so both procedures must return their
    // columns in the same order.
    return c.call(clinicalOperations ? QStringLiteral("STATION..Get_ClinicalOperations")
                                     : QStringLiteral("STATION..sp_Get_Patient_PostedProcedure"),
                  {hospNum});
}

} // namespace operative_record
