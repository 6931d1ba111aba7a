#pragma once

namespace orders {

// Gives the chart its order tab.
void registerOrdersScreens();

} // namespace orders
