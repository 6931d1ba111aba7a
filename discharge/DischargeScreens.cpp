#include "DischargeScreens.h"

#include "ScreenOpeners.h"
#include "ScreenRegistry.h"
#include "frmHBPS.h"

namespace discharge {

void registerDischargeScreens()
{
    core::screens().add(QStringLiteral("frmHBPS"), core::modalScreen<frmHBPS>());
}

} // namespace discharge
