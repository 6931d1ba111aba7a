#pragma once

#include <QString>

// How the components' look-ups match what a user typed: LIKE patterns with '!' as the escape, so a
// typed % or _ matches only itself.
namespace components {

inline constexpr int PickListRows = 500;

QString prefixPattern(const QString &text);
QString containsPattern(const QString &text);

} // namespace components
