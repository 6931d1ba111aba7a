#pragma once

#include "CountRows.h"
#include "RecordColumn.h"
#include "SigningRoles.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>
#include <vector>

class QWidget;

namespace db {
class Connection;
}

namespace operative_record {

struct ColumnUpdate
{
    RecordColumn column;
    QVariant value;
};

// The column set to what the control holds, read as the record's read puts the column's kind into it
// (an optional picker nobody entered gives Null).
ColumnUpdate controlUpdate(const RecordColumn &column, QWidget *control);

// Everything one save of the record screen writes: the save procedure's values (argument 31 the
// operating number, 0 for a new record), the further columns in their order, and the signatures that
// were withdrawn on the screen because one of the role's people was changed, logged in the name of
// `userId` on the admission `idNum`; with `countRows`, the operation's count rows, which take the place of
// those stored under it.
struct RecordSave
{
    QVariantList arguments;
    std::vector<ColumnUpdate> updates;
    std::optional<QList<CountRow>> countRows;
    std::vector<SigningRole> withdrawnSignatures;
    QString idNum;
    QString userId;
    QString station;
};

// The station-log remark of a withdrawn signature.
QString withdrawalRemark(SigningRole role);

// Writes the save as one unit: the record, its columns, its count rows, the withdrawn signatures with their station-log
// rows, then commits. Besides those the screen withdrew, the save procedure withdraws, on the record's
// row locked, every signature whose role it gives another person (signed meanwhile at another
// workstation, say); each withdrawn role is logged once. Gives the record's operating number (the new
// key for a new record). Any failure rolls everything back and throws; a commit left unanswered is
// looked up by the row's user and time of saving, and throws unless the save is found to stand.
qint64 writeRecordSave(db::Connection &c, const RecordSave &save);

} // namespace operative_record
