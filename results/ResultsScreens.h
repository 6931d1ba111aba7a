#pragma once

namespace results {

// Registers the chart's results page.
void registerResultsScreens();

} // namespace results
