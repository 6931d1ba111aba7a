#include "consent_queries.h"

#include "Connection.h"
#include "PatientAge.h"
#include "PatientContext.h"
#include "StationLog.h"
#include "Transaction.h"

#include <QStringList>
#include <stdexcept>

namespace nursing_documents {

namespace {

QString deleteStatement(const ConsentTable &table)
{
    return QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table.table, table.keyColumn());
}

// The date the age is worked out at: the consent's own, else the server's today.
QString ageDateExpression(const ConsentTable &table)
{
    const QString column = table.ageAt == AgeReference::Transdate ? QStringLiteral("Transdate") : QStringLiteral("DateSigned");
    if (table.ageAt == AgeReference::None)
        return QStringLiteral("GETDATE()");
    return QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM %1 c WHERE c.%2 = a.IDNum) "
                          "THEN (SELECT c.%3 FROM %1 c WHERE c.%2 = a.IDNum) ELSE GETDATE() END")
        .arg(table.table, table.keyColumn(), column);
}

} // namespace

QString StoredConsent::text(const QString &column) const
{
    return db::value::text(values.value(column));
}

QDate StoredConsent::date(const QString &column) const
{
    return db::value::dateTime(values.value(column)).date();
}

std::optional<StoredConsent> storedConsent(db::Connection &c, const ConsentTable &table, const QString &idNum)
{
    QStringList columns;
    for (const ConsentColumn &column : table.columns)
        columns << ConsentTable::sqlName(column.name);
    db::ResultSet rs = c.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %3%4")
                                   .arg(columns.join(QStringLiteral(", ")), table.table, table.keyColumn(),
                                        c.dialect().limit(1)),
                               {idNum});
    if (!rs.next())
        return std::nullopt;
    StoredConsent stored;
    for (const ConsentColumn &column : table.columns)
        stored.values.insert(column.name, rs.value(column.name));
    return stored;
}

std::optional<QString> consentAge(db::Connection &c, const ConsentTable &table, const QString &idNum)
{
    const QString admissions = core::IsOutpatientId(idNum) ? QStringLiteral("PATIENT_DATA..tbOutPatient")
                                                           : QStringLiteral("PATIENT_DATA..tbPatient");
    db::ResultSet rs = c.query(QStringLiteral("SELECT m.BirthDate AS BirthDate, %1 AS AgeDate FROM %2 a "
                                              "INNER JOIN PATIENT_DATA..tbMaster m ON m.HospNum = a.HospNum "
                                              "WHERE a.IDNum = ?")
                                   .arg(ageDateExpression(table), admissions),
                               {idNum});
    if (!rs.next())
        return std::nullopt;
    return labComputeAge(rs.dateTime(QStringLiteral("BirthDate")).date(), rs.dateTime(QStringLiteral("AgeDate")).date())
        .value_or(QString());
}

void saveConsent(db::Connection &c, const ConsentTable &table, const QString &idNum, const QVariantHash &entries,
                 const QString &userId)
{
    QStringList columns;
    QStringList values;
    db::Params params;
    for (const ConsentColumn &column : table.columns) {
        columns << ConsentTable::sqlName(column.name);
        switch (column.source) {
        case ConsentSource::Admission:
            values << QStringLiteral("?");
            params << idNum;
            break;
        case ConsentSource::Entry:
            if (!entries.contains(column.name))
                throw std::logic_error("The consent's save was not given " + column.name.toStdString() + ".");
            values << QStringLiteral("?");
            params << entries.value(column.name);
            break;
        case ConsentSource::ServerClock:
            values << QStringLiteral("GETDATE()");
            break;
        case ConsentSource::Workstation:
            values << QStringLiteral("?");
            params << db::Dialect::workstationName();
            break;
        case ConsentSource::TransactionUser:
            values << QStringLiteral("?");
            params << userId;
            break;
        }
    }
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(table.table, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
    db::retryOnConflict(c, [&] {
        db::Transaction tx(c, db::Isolation::Serializable);
        c.execute(deleteStatement(table), {idNum});
        c.execute(insert, params);
        tx.commit();
    });
}

void deleteConsent(db::Connection &c, const ConsentTable &table, const QString &idNum, const QString &remark,
                   const QString &userId, const QString &station)
{
    db::Transaction tx(c);
    c.execute(deleteStatement(table), {idNum});
    core::WriteStationLog(c, idNum, remark, userId, station);
    tx.commit();
}

} // namespace nursing_documents
