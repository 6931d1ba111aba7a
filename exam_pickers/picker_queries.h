#pragma once

#include <QString>
#include <QVariant>
#include <optional>

namespace db {
class Connection;
}

namespace exam_pickers {

// The exam's RateF in its department's catalogue (`table`, keyed by `key`, both the picker's own
// names); Null where the catalogue has no such rate, nothing without the exam's row.
std::optional<QVariant> rateF(db::Connection &c, const QString &table, const QString &key, const QString &code);

} // namespace exam_pickers
