#pragma once

namespace scheduling {

// Registers the operating-room scheduling screens that the main window opens by name, and the chart's
// schedule-request tab.
void registerSchedulingScreens();

} // namespace scheduling
