#pragma once

namespace app {

// Registers the screens of every module the program is built with; start-up runs it before the main
// window opens anything by name, and the wiring test runs it to check every name the menus open.
void registerAllScreens();

} // namespace app
