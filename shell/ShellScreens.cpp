/*
 * Fills the screen registry under fixed name strings: the patient list's own registration runs
 * first, then two modal dialogs are added.
 */
#include "ShellScreens.h"

#include "ScreenOpeners.h"
#include "frmRevokedRequests.h"
#include "frmSearch.h"
#include "frmStockMonitoring.h"

namespace shell {

void registerShellScreens()
{
    registerPatientListScreens();
    core::screens().add(QStringLiteral("frmStockMonitoring"), core::modalScreen<frmStockMonitoring>());
    core::screens().add(QStringLiteral("frmRevokedRequests"), core::modalScreen<frmRevokedRequests>());
}

} // namespace shell
