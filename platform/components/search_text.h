#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class ResultSet;
}

// How the components' look-ups match what a user typed: LIKE patterns with '!' as the escape, so a
// typed % or _ matches only itself.
namespace components {

inline constexpr int PickListRows = 500;

QString prefixPattern(const QString &text);
QString containsPattern(const QString &text);
// The rows of a pick-list query, every column as text in the order selected.
QList<QStringList> pickListRows(db::ResultSet &rs);

} // namespace components
