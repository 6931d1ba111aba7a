#pragma once

namespace shell {

// Registers the screens of this module that others open by name: the patient list and its
// information window, the stock monitoring dialog and the revoked-requests monitor.
void registerShellScreens();

} // namespace shell
