/*
 * Reads, saves and deletes any of the four consents and works out the patient's age on them, with
 * the SQL built from the ConsentTable it is given. Table and column names are put into the
 * statement text, so they must come from the program's constants; what the user typed travels as
 * bound parameters. A save first gathers its columns and values, then swaps the old row for the
 * new one inside one transaction.
 */
#include "consent_queries.h"

#include "Connection.h"
#include "admission_records.h"
#include "Transaction.h"

#include <QStringList>
#include <stdexcept>

namespace nursing_documents {

namespace {

// The date the age is worked out at: the consent's own, else the server's today.
QString ageDateExpression(const ConsentTable &table)
{
    // AgeReference::None also gets "DateSigned" here, but returns below before the name is used.
    const QString column = table.ageAt == AgeReference::Transdate ? QStringLiteral("Transdate") : QStringLiteral("DateSigned");
    if (table.ageAt == AgeReference::None)
        return QStringLiteral("GETDATE()");
    // The alias a must be the admission in the query that takes this expression. For special
    // treatment it tests c.IDnum = a.IDNum and yields c.Transdate. A consent whose date is Null
    // yields Null, not today, and the inner SELECT relies on one row per admission.
    return QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM %1 c WHERE c.%2 = a.IDNum) "
                          "THEN (SELECT c.%3 FROM %1 c WHERE c.%2 = a.IDNum) ELSE GETDATE() END")
        .arg(table.table, table.keyColumn(), column);
}

} // namespace

QString StoredConsent::text(const QString &column) const
{
    // The hash matches names by exact case; an unknown name gives an invalid QVariant, not an
    // error.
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
    std::optional<QVariantHash> values = admissionRecord(c, table.table, table.keyColumn(), columns, idNum);
    if (!values)
        return std::nullopt;
    return StoredConsent{*values};
}

std::optional<QString> consentAge(db::Connection &c, const ConsentTable &table, const QString &idNum)
{
    return patientAge(c, idNum, ageDateExpression(table));
}

void saveConsent(db::Connection &c, const ConsentTable &table, const QString &idNum, const QVariantHash &entries,
                 const QString &userId)
{
    // Columns and values grow in step, while params grows only with a "?". The treatment consent
    // has nine columns and nine values but eight parameters, as GETDATE() takes none.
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
            // An empty text passes, but a column no box was bound to stops the save here, before
            // any statement has run.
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
    // The block may run again after a conflict, so the statement and its parameters are built
    // outside it and only read inside.
    db::retryOnConflict(c, [&] {
        db::Transaction tx(c, db::Isolation::Serializable);
        // The delete comes first to keep one row per admission; on a first save it finds nothing
        // to remove.
        c.execute(deleteAdmissionStatement(table.table, table.keyColumn()), {idNum});
        c.execute(insert, params);
        tx.commit();
    });
}

void deleteConsent(db::Connection &c, const ConsentTable &table, const QString &idNum, const QString &remark,
                   const QString &userId, const QString &station)
{
    deleteAdmissionRecord(c, table.table, table.keyColumn(), idNum, remark, userId, station);
}

} // namespace nursing_documents
