#pragma once

namespace shell {

// Registers the screens of this module that others open by name: the patient list and its
// information window, and the stock monitoring dialog.
void registerShellScreens();

} // namespace shell
