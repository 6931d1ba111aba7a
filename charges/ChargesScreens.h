#pragma once

namespace charges {

// Registers the charge-posting screens in the screen registry.
void registerChargesScreens();

} // namespace charges
