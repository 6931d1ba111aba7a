#pragma once

namespace core {

// Registers the screens of core that others open by name: the rights editor and the user logs.
void registerCoreScreens();

} // namespace core
