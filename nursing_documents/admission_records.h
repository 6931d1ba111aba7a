#pragma once

#include <QString>
#include <QStringList>
#include <QVariantHash>
#include <optional>
#include <utility>

namespace db {
class Connection;
}

// The per-admission documents' records: at most one row of a document's table per admission, keyed
// by the admission number.
namespace nursing_documents {

// The columns (as a statement names them, reserved words quoted) of the admission's row of `table`,
// by the columns' names without quotes; the first row by the key when there are several; nothing
// without one.
std::optional<QVariantHash> admissionRecord(db::Connection &c, const QString &table, const QString &keyColumn,
                                            const QStringList &columns, const QString &idNum);

// Deletes the admission's rows of `table` (there may be none; of them only those that also match
// `alsoMatching`, column by column) and writes the station-log row of the delete: both or neither.
void deleteAdmissionRecord(db::Connection &c, const QString &table, const QString &keyColumn, const QString &idNum,
                           const QString &remark, const QString &userId, const QString &station,
                           const QList<std::pair<QString, QVariant>> &alsoMatching = {});

// The age text (as the laboratory's age function writes it) of the admission's patient at the date
// `ageDate` gives: an expression over the admission's row `a` (its table's columns). Empty for an
// unknown birth date; nothing when the admission or its patient is not found. An admission number
// ending in "B" is an out-patient visit.
std::optional<QString> patientAge(db::Connection &c, const QString &idNum, const QString &ageDate);

// The statement that deletes the admission's rows, for a save that replaces them.
QString deleteAdmissionStatement(const QString &table, const QString &keyColumn);

} // namespace nursing_documents
