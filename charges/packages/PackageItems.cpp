/*
 * Drops a removed package's items from the posting's in-memory list, after asking the database
 * whether the removed line's revenue was a package revenue at all.
 */
#include "PackageItems.h"

#include "Session.h"
#include "package_queries.h"

namespace charges {

void RemovePackageItems(const QString &revenueCode, const QString &packageCode, QList<PackageItemLine> &packageItems)
{
    if (!isPackageRevenue(core::connection(), revenueCode.trimmed()))
        return;
    const QString package = packageCode.trimmed();
    packageItems.removeIf([&package](const PackageItemLine &item) { return item.PackageID.trimmed() == package; });
}

} // namespace charges
