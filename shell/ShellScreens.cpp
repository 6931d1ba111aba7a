#include "ShellScreens.h"

#include "ScreenOpeners.h"
#include "frmSearch.h"
#include "frmStockMonitoring.h"

namespace shell {

void registerShellScreens()
{
    registerPatientListScreens();
    core::screens().add(QStringLiteral("frmStockMonitoring"), core::modalScreen<frmStockMonitoring>());
}

} // namespace shell
