#pragma once

namespace shell {

// Registers the screens the main window opens by name that this module and core build: the patient
// list and its information window, the stock monitoring dialog and the rights editor.
void registerShellScreens();

} // namespace shell
