#include "operative_record_queries.h"

#include "Connection.h"
#include "Dialect.h"
#include "RecordCodes.h"

namespace operative_record {

namespace {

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

qint64 saveOperativeRecord(db::Connection &c, const QVariantList &arguments)
{
    QVariantList stored = arguments;
    for (QVariant &value : stored)
        if (value.typeId() == QMetaType::QString)
            value = storedText(value.toString());
    db::ResultSet saved = c.call(QStringLiteral("STATION..sp_Save_ORDiagnosis"), stored);
    if (!saved.next())
        throw db::DbError(QStringLiteral("The operative record was not saved."), QStringLiteral("50000"));
    return saved.integer64(QStringLiteral("OperatingNum"));
}

int updateRecordColumn(db::Connection &c, qint64 operatingNum, const RecordColumn &column, const QVariant &value)
{
    return c.execute(
        QStringLiteral("UPDATE STATION..tbORMasterFile SET %1 = ? WHERE OperatingNum = ?").arg(column.name()),
        {storedValue(value, column.kind()), operatingNum});
}

int signRecord(db::Connection &c, qint64 operatingNum, SigningRole role, const QString &userId)
{
    const SigningRoleColumns &r = signingRole(role);
    return c.execute(QStringLiteral("UPDATE STATION..tbORMasterFile SET %1 = ?, %2 = GETDATE() WHERE OperatingNum = ?")
                         .arg(r.signId.name(), r.signDate.name()),
                     {userId, operatingNum});
}

int clearSignature(db::Connection &c, qint64 operatingNum, SigningRole role)
{
    const SigningRoleColumns &r = signingRole(role);
    return c.execute(QStringLiteral("UPDATE STATION..tbORMasterFile SET %1 = NULL, %2 = NULL WHERE OperatingNum = ?")
                         .arg(r.signId.name(), r.signDate.name()),
                     {operatingNum});
}

db::ResultSet lockedRecordSigners(db::Connection &c, qint64 operatingNum)
{
    QString columns = QStringLiteral("IdNum");
    for (const SigningRoleColumns &r : signingRoles)
        columns += QStringLiteral(", ") + r.signer.name();
    return c.query(QStringLiteral("SELECT %1 FROM STATION..tbORMasterFile WHERE OperatingNum = ?").arg(columns)
                       + c.dialect().lockRows(),
                   {operatingNum});
}

int deleteOperativeRecord(db::Connection &c, qint64 operatingNum)
{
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
    return c.query(QStringLiteral("SELECT OtherRevenueID FROM BUILD_FILE..tbCoOtherRevenue "
                                  "WHERE OtherSectionID = ? AND OtherRevenueID = ? AND FixRate = 'Y'"),
                   {sectionCode, itemCode})
        .next();
}

db::ResultSet activeOperatingRooms(db::Connection &c)
{
    return c.query(QStringLiteral("SELECT RoomName AS \"Room Name\" FROM SCHEDULE..tbORRoom "
                                  "WHERE COALESCE(Status, 'Y') = 'Y' ORDER BY SortOrder, RoomID"));
}

db::ResultSet patientOperations(db::Connection &c, const QString &hospNum, bool clinicalOperations)
{
    return c.call(clinicalOperations ? QStringLiteral("STATION..Get_ClinicalOperations")
                                     : QStringLiteral("STATION..sp_Get_Patient_PostedProcedure"),
                  {hospNum});
}

} // namespace operative_record
