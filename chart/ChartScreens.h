#pragma once

namespace chart {

// Registers the chart ("frmFinal", one child window of the main window's work area, created on first
// use and shown again for the next patient) with the screen registry.
void registerChartScreens();

} // namespace chart
