/*
 * Registers the modal case-rate form in the shared screen registry under its class name.
 */
#include "CaseRateScreens.h"

#include "ScreenOpeners.h"
#include "ScreenRegistry.h"
#include "frmHBPSCaseRate.h"

namespace case_rate {

void registerCaseRateScreens()
{
    core::screens().add(QStringLiteral("frmHBPSCaseRate"), core::modalScreen<frmHBPSCaseRate>());
}

} // namespace case_rate
