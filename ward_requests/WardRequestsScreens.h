#pragma once

namespace ward_requests {

// Registers the ward supply request screens in the screen registry.
void registerWardRequestScreens();

} // namespace ward_requests
