#include "DischargeScreens.h"

#include "ScreenOpeners.h"
#include "ScreenRegistry.h"
#include "frmClearPatient.h"
#include "frmDischargeMenu.h"
#include "frmDischargeNotice.h"
#include "frmHBPS.h"

namespace discharge {

void registerDischargeScreens()
{
    core::screens().add(QStringLiteral("frmHBPS"), core::modalScreen<frmHBPS>());
    core::screens().add(QStringLiteral("frmDischargeNotice"), core::modalScreen<frmDischargeNotice>());
    core::screens().add(QStringLiteral("frmClearPatient"), core::modalScreen<frmClearPatient>());
    core::screens().add(QStringLiteral("frmDischargeMenu"), core::modalScreen<frmDischargeMenu>());
}

} // namespace discharge
