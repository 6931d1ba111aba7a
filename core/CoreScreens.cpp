/*
 * Puts two modal screens into the shared screen table under the names that openers use.
 */
#include "CoreScreens.h"

#include "ScreenOpeners.h"
#include "frmUserLogs.h"
#include "frmUserRights.h"

namespace core {

void registerCoreScreens()
{
    screens().add(QStringLiteral("frmUserRights"), modalScreen<frmUserRights>());
    screens().add(QStringLiteral("frmUserLogs"), modalScreen<frmUserLogs>());
}

} // namespace core
