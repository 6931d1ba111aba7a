/*
 * Writes one save of an operative record as a single database transaction and turns a control's
 * content into a column value for it. The save procedure runs first because the operating number
 * it gives is the key for the column updates, count rows and signature changes that follow. The
 * commit comes last; when its answer is lost, the row is read back to find out whether the save
 * stands. Failures leave as exceptions, so a returned number means a stored record.
 */
#include "RecordSave.h"

#include "CommitOutcome.h"
#include "Connection.h"
#include "RecordFields.h"
#include "StationLog.h"
#include "Transaction.h"
#include "operative_record_queries.h"

#include <QHash>

#include <algorithm>

namespace operative_record {

ColumnUpdate controlUpdate(const RecordColumn &column, QWidget *control)
{
    const Conversion conversion = column.kind() == ColumnKind::Date   ? Conversion::Date
                                  : column.kind() == ColumnKind::Time ? Conversion::Time
                                                                      : Conversion::Text;
    return {column, fieldValue(RecordField{column.name(), {control}, conversion})};
}

QString withdrawalRemark(SigningRole role)
{
    return QLatin1String(signingRole(role).withdrawalRemark);
}

namespace {

// Each column with the value it is given last: a screen that shows a column in two places stores the
// second.
std::vector<std::pair<RecordColumn, QVariant>> lastValues(const std::vector<ColumnUpdate> &updates)
{
    // `at` maps a lower-cased name to its index in `columns`. A repeated column keeps its first
    // position and takes the later value: A=1, B=2, a=3 gives a=3, B=2.
    std::vector<std::pair<RecordColumn, QVariant>> columns;
    QHash<QString, std::size_t> at;
    for (const ColumnUpdate &u : updates) {
        const QString name = u.column.name().toLower(); // the engines' names know no case
        const auto it = at.constFind(name);
        if (it != at.cend()) {
            columns[*it] = {u.column, u.value};
            continue;
        }
        at.insert(name, columns.size());
        columns.emplace_back(u.column, u.value);
    }
    return columns;
}

} // namespace

qint64 writeRecordSave(db::Connection &c, const RecordSave &save)
{
    db::Transaction tx(c);
    std::vector<SigningRole> withdrawn;
    // `withdrawn` starts with the roles the procedure itself withdrew and then serves as the list
    // of roles already dealt with.
    const qint64 operatingNum = saveOperativeRecord(c, save.arguments, &withdrawn);
    updateRecordColumns(c, operatingNum, lastValues(save.updates));
    // No value leaves the stored rows alone, while an empty list still deletes them. Index 30 is
    // argument 31 counted from zero; 0 there means a new record with nothing to delete.
    if (save.countRows) {
        // The save procedure holds an existing record's row, so a second save of it waits here.
        if (db::value::integer64(save.arguments.value(30)) != 0)
            deleteCountRows(c, save.idNum, operatingNum);
        insertCountRows(c, save.idNum, operatingNum, *save.countRows);
    }
    for (SigningRole role : save.withdrawnSignatures)
        if (std::find(withdrawn.begin(), withdrawn.end(), role) == withdrawn.end()) {
            clearSignature(c, operatingNum, role);
            withdrawn.push_back(role);
        }
    for (SigningRole role : withdrawn)
        core::WriteStationLog(c, save.idNum, withdrawalRemark(role), save.userId, save.station);
    // The save procedure stamps the row with this save's user and time, so they tell whether it stands.
    const auto second = [](const QVariant &v) { return db::value::dateTime(v).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); };
    // Both times are cut to whole seconds before they are compared, so 10:15:30.400 sent and
    // 10:15:30.397 stored count as equal.
    const QString savedAt = second(save.arguments.value(2));
    const db::CommitResult commit = db::commitOrLookUp(tx, c, [&](db::Connection &fresh) {
        db::ResultSet row = fresh.query(
            QStringLiteral("SELECT UserID, TransDate FROM STATION..tbORMasterFile WHERE OperatingNum = ?"), {operatingNum});
        return row.next() && row.text(QStringLiteral("UserID")) == save.userId
               && second(row.value(QStringLiteral("TransDate"))) == savedAt;
    });
    // The two failures need different advice: after a rollback the same entries can be saved
    // again, but after an unknown outcome a new record might be stored twice.
    if (commit.outcome == db::CommitOutcome::RolledBack)
        throw db::DbError(QStringLiteral("The database stopped answering while the operation was being saved. Once it "
                                         "answered again, the operation was found not saved. Please save it again."),
                          QStringLiteral("08006"), QStringLiteral("COMMIT"),
                          db::ErrorKind::LostConnection);
    if (commit.outcome == db::CommitOutcome::Unknown)
        throw db::DbError(QStringLiteral("The database stopped answering while the operation was being saved, and it "
                                         "cannot be found out whether it was saved. Please close the operation and open it "
                                         "again from the list of operations before saving it again."),
                          QStringLiteral("08006"), QStringLiteral("COMMIT"),
                          db::ErrorKind::LostConnection);
    return operatingNum;
}

} // namespace operative_record
