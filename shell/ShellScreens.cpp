#include "ShellScreens.h"

#include "MessageBox.h"
#include "ScreenRegistry.h"
#include "frmSearch.h"
#include "frmStockMonitoring.h"
#include "frmUserLogs.h"
#include "frmUserRights.h"

namespace shell {

namespace {

template<class Dialog>
core::ScreenOpener modal()
{
    return [](QWidget *parent, const core::ScreenProperties &) {
        Dialog dialog(parent);
        ui::execModal(dialog);
    };
}

} // namespace

void registerShellScreens()
{
    registerPatientListScreens();
    core::screens().add(QStringLiteral("frmStockMonitoring"), modal<frmStockMonitoring>());
    core::screens().add(QStringLiteral("frmUserRights"), modal<core::frmUserRights>());
    core::screens().add(QStringLiteral("frmUserLogs"), modal<core::frmUserLogs>());
}

} // namespace shell
