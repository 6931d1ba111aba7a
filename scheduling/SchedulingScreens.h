#pragma once

namespace scheduling {

// Registers the operating-room scheduling screens that the main window opens by name.
void registerSchedulingScreens();

} // namespace scheduling
