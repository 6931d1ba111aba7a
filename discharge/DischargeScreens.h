#pragma once

namespace discharge {

// Registers the discharge screens under their form names.
void registerDischargeScreens();

} // namespace discharge
