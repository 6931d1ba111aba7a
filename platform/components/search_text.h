#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Dialect;
class ResultSet;
struct Condition;
} // namespace db

// How the components' look-ups match what a user typed: through the dialect's case-blind searches,
// so a typed % or _ matches only itself.
namespace components {

inline constexpr int PickListRows = 500;

// `code` begins with `text` or `description` holds it anywhere.
db::Condition codeOrDescription(const db::Dialect &dialect, const QString &code, const QString &description,
                                const QString &text);
// The rows of a pick-list query, every column as text in the order selected.
QList<QStringList> pickListRows(db::ResultSet &rs);

} // namespace components
