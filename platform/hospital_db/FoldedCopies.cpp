/*
 * Builds and runs the SQL that keeps the folded columns equal to the folding of their source
 * texts, on SQLite only. keepFoldedCopies covers the changes made through this connection, and
 * refoldEmptiedCopies repairs rows whose copy is Null. Both take the list from foldedCopies, group
 * it by table and fill small patterns for each column, so a new entry there reaches the triggers
 * and the repair alike.
 */
#include "FoldedCopies.h"

#include "Transaction.h"

#include <QMap>

namespace hospital_db {

namespace {

// The copies of each table, the tables in order.
QMap<QString, QList<FoldedCopy>> byTable()
{
    // Grouping gives tbMaster, which has two copies, one pair of triggers and one UPDATE for both
    // columns.
    QMap<QString, QList<FoldedCopy>> tables;
    for (const FoldedCopy &copy : foldedCopies())
        tables[copy.table].append(copy);
    return tables;
}

// For tbMaster, the pattern "{copy} IS NULL" joined by " OR " gives "FoldedLastName IS NULL OR
// FoldedHospNum IS NULL".
QString joined(const QList<FoldedCopy> &copies, const QString &pattern, const QString &separator)
{
    QStringList parts;
    for (const FoldedCopy &c : copies)
        parts.append(QString(pattern).replace(QStringLiteral("{copy}"), c.copy).replace(QStringLiteral("{source}"), c.source));
    return parts.join(separator);
}

} // namespace

const QList<FoldedCopy> &foldedCopies()
{
    // Built on the first call and kept for the life of the program, so the reference stays valid.
    // Tables are grouped by exact text, so entries of one table must spell its name alike.
    static const QList<FoldedCopy> copies = {
        {QStringLiteral("PATIENT_DATA..tbMaster"), QStringLiteral("LastName"), QStringLiteral("FoldedLastName")},
        {QStringLiteral("PATIENT_DATA..tbMaster"), QStringLiteral("HospNum"), QStringLiteral("FoldedHospNum")},
        {QStringLiteral("BUILD_FILE..tbCoVessel"), QStringLiteral("vesselname"), QStringLiteral("FoldedVesselName")},
        {QStringLiteral("BUILD_FILE..tbcoHospital"), QStringLiteral("HospitalName"), QStringLiteral("FoldedHospitalName")},
        {QStringLiteral("STATION..tbORMarkUp"), QStringLiteral("Description"), QStringLiteral("FoldedDescription")},
        {QStringLiteral("HEMODIALYSIS..tbHemoDialyzer"), QStringLiteral("Description"), QStringLiteral("FoldedDescription")},
    };
    return copies;
}

void keepFoldedCopies(db::Connection &c)
{
    if (c.engine() != db::Engine::SQLite)
        return;
    const db::Dialect &d = c.dialect();
    const auto tables = byTable();
    for (auto it = tables.begin(); it != tables.end(); ++it) {
        const QString table = d.mapStatement(it.key());
        // IS NOT treats Null as a value: an emptied copy beside a text is stale, while Null beside
        // Null is not. This test also ends the chain of triggers, because the UPDATE in the body
        // touches watched columns but leaves nothing stale behind.
        const QString stale = joined(it.value(), QStringLiteral("NEW.{copy} IS NOT ") + d.folded(QStringLiteral("NEW.{source}")),
                                     QStringLiteral(" OR "));
        const QString fold =
            joined(it.value(), QStringLiteral("{copy} = ") + d.folded(QStringLiteral("NEW.{source}")), QStringLiteral(", "));
        // An SQLite trigger cannot assign to NEW, so the row is updated again by its rowid after
        // the change.
        const QString body = QStringLiteral(" WHEN %1 BEGIN UPDATE %2 SET %3 WHERE rowid = NEW.rowid; END").arg(stale, table, fold);
        // The copy column among the columns watched: the schema's own trigger empties it after a change
        // of the text, in whichever order the two triggers run.
        c.executeScript(QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS %1_folded_insert AFTER INSERT ON %1").arg(table) + body);
        c.executeScript(QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS %1_folded_update AFTER UPDATE OF %2 ON %1")
                            .arg(table, joined(it.value(), QStringLiteral("{source}, {copy}"), QStringLiteral(", ")))
                        + body);
    }
}

int refoldEmptiedCopies(db::Connection &c)
{
    if (c.engine() != db::Engine::SQLite)
        return 0;
    const auto tables = byTable();
    QStringList probes;
    // One EXISTS for each copy, joined by OR below into a single query with one yes or no answer.
    for (auto it = tables.begin(); it != tables.end(); ++it)
        for (const FoldedCopy &copy : it.value())
            probes.append(QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE %2 IS NULL)").arg(it.key(), copy.copy));
    if (!db::value::flag(c.scalar(QStringLiteral("SELECT ") + probes.join(QStringLiteral(" OR ")))))
        return 0;
    int rows = 0;
    db::Transaction tx(c);
    // A row with any copy empty has all its copies folded again and counts once. The commit comes
    // after the last table.
    for (auto it = tables.begin(); it != tables.end(); ++it)
        rows += c.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                              .arg(it.key(),
                                   joined(it.value(), QStringLiteral("{copy} = ") + c.dialect().folded(QStringLiteral("{source}")),
                                          QStringLiteral(", ")),
                                   joined(it.value(), QStringLiteral("{copy} IS NULL"), QStringLiteral(" OR "))));
    tx.commit();
    return rows;
}

} // namespace hospital_db
