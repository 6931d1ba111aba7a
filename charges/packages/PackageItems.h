#pragma once

#include "ChargeLine.h"

#include <QList>

namespace charges {

// Takes the items of one package out of the package items of a posting, when the line removed was a
// package's (its revenue a package revenue); items of other packages stay. A database failure throws.
void RemovePackageItems(const QString &revenueCode, const QString &packageCode, QList<PackageItemLine> &packageItems);

} // namespace charges
