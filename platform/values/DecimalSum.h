#pragma once

#include <QString>
#include <QStringList>

namespace values {

// The sum of typed cells, as a sheet's totals show it: a cell counts when its trimmed text reads whole
// as a decimal number ("12", "0.5", ".5", "-3"); written without trailing zeros, "0" when nothing
// counts.
QString decimalSum(const QStringList &cells);

} // namespace values
